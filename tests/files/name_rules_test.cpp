// The name rules as a pure function, and the names found on disk whatever their case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/name_rules.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using files::complete_name;
using Components = std::vector<std::string>;

constexpr std::string_view cwd = "/home/u";

struct NameCase {
  const char* typed;
  Components components;
  bool pattern;
};

const NameCase accepted_names[] = {
    {"wq.gs", {"home", "u", "wq.gs"}, false},
    {"c:wq.gs", {"home", "u", "wq.gs"}, false},
    {"C:WQ.GS", {"home", "u", "WQ.GS"}, false},
    {"sub/x", {"home", "u", "sub", "x"}, false},
    {"sub\\x", {"home", "u", "sub", "x"}, false},
    {"\\x\\y", {"x", "y"}, false},
    {"c:/x", {"x"}, false},
    {"..\\x", {"home", "x"}, false},
    {"./sub/../x", {"home", "u", "x"}, false},
    {"d.ir\\x.y", {"home", "u", "d.ir", "x.y"}, false},
    {"*.gs", {"home", "u", "*.gs"}, true},
    {"w?.gs", {"home", "u", "w?.gs"}, true},
    {"scoretmp", {"home", "u", "scoretmp"}, false},
};

TEST(NameRules, AcceptedNames) {
  for (const NameCase& c : accepted_names) {
    const files::CompleteName name = complete_name(c.typed, cwd);
    EXPECT_EQ(name.components, c.components) << c.typed;
    EXPECT_EQ(name.pattern, c.pattern) << c.typed;
  }
}

struct RefusedCase {
  std::string typed;
  int code;
};

const RefusedCase refused_names[] = {
    {"", runtime::bad_file_name_or_number},
    {"a:x", runtime::device_unavailable},
    {"D:\\x", runtime::device_unavailable},
    {"z:bad.x.y", runtime::device_unavailable},
    {"wq.x.gs", runtime::bad_file_name},
    {"sub\\a.b.c", runtime::bad_file_name},
    {".gs", runtime::bad_file_name},
    {"..x", runtime::bad_file_name},
    {"...", runtime::bad_file_name},
    {"\\..", runtime::bad_file_name},
    {"/../x", runtime::bad_file_name},
    {"c:", runtime::bad_file_name},
    {"sub\\", runtime::bad_file_name},
    {"a//b", runtime::bad_file_name},
    {"*\\x", runtime::bad_file_name},
    {"ab:c", runtime::bad_file_name},
    {std::string("a\0b", 3), runtime::bad_file_name},
    {"a\x1F" "b", runtime::bad_file_name},
    {std::string(127, 'n'), runtime::bad_file_name},
};

TEST(NameRules, RefusedNames) {
  for (const RefusedCase& c : refused_names)
    EXPECT_EQ(error_of([&] { complete_name(c.typed, cwd); }), c.code) << c.typed;
}

TEST(NameRules, EachRefusedCharacter) {
  for (char c : std::string_view("\"+,:;<=>[]|")) {
    const std::string typed = std::string("ab") + c + "d";
    EXPECT_EQ(error_of([&] { complete_name(typed, cwd); }), runtime::bad_file_name) << typed;
  }
}

TEST(NameRules, LengthCountsARelativeNameFromTheCurrentDirectoryOn) {
  const std::string deep_cwd = "/" + std::string(300, 'd');
  // "C:\" and 126 characters make 129, the most allowed.
  EXPECT_EQ(error_of([&] { complete_name(std::string(126, 'n'), deep_cwd); }), 0);
  EXPECT_EQ(error_of([&] { complete_name("c:" + std::string(126, 'n'), deep_cwd); }), 0);
  EXPECT_EQ(error_of([&] { complete_name(std::string(127, 'n'), deep_cwd); }),
            runtime::bad_file_name);
  // From the root, the complete name counts whole, after "." and "..".
  EXPECT_EQ(error_of([&] { complete_name("\\" + std::string(126, 'r'), "/"); }), 0);
  EXPECT_EQ(error_of([&] { complete_name("\\" + std::string(127, 'r'), "/"); }),
            runtime::bad_file_name);
  EXPECT_EQ(error_of([&] { complete_name("\\x\\..\\" + std::string(126, 'r'), "/"); }), 0);
}

TEST(NameRules, ARelativeNameNeedsTheCurrentDirectory) {
  EXPECT_EQ(error_of([] { complete_name("wq.gs", ""); }), runtime::device_unavailable);
  EXPECT_EQ(complete_name("\\wq.gs", "").components, Components{"wq.gs"});
}

TEST(NameRules, TheCurrentDirectoryIsTakenAsItIs) {
  // Host directories may have names the rules would refuse in a typed name.
  EXPECT_EQ(complete_name("x", "/a.b.c/.git").components, (Components{"a.b.c", ".git", "x"}));
}

class HostNamesTest : public TempDirectoryTest {
 protected:
  files::Channels channels_;

  std::string first_line(std::string_view name) {
    channels_.open_input(name, 1);
    std::string line = channels_.read_line(1);
    channels_.close_all();
    return line;
  }
};

TEST_F(HostNamesTest, AnyCaseFindsTheFile) {
  write_file("WQ.GS", "upper\r\n");
  write_file("lo.gs", "lower\r\n");
  EXPECT_EQ(first_line("wq.gs"), "upper");
  EXPECT_EQ(first_line("Wq.Gs"), "upper");
  EXPECT_EQ(first_line("LO.GS"), "lower");
}

TEST_F(HostNamesTest, AnExactMatchComesFirst) {
  write_file("wq.gs", "lower\r\n");
  write_file("WQ.GS", "upper\r\n");
  EXPECT_EQ(first_line("WQ.GS"), "upper");
  EXPECT_EQ(first_line("wq.gs"), "lower");
}

TEST_F(HostNamesTest, NewFilesAreCreatedInLowerCase) {
  channels_.open_output("NEW.GS", 1);
  channels_.close_all();
  EXPECT_TRUE(exists("new.gs"));
  EXPECT_FALSE(exists("NEW.GS"));
}

TEST_F(HostNamesTest, AnExistingFileIsWrittenUnderItsOwnName) {
  write_file("Mixed.gs", "old\r\n");
  channels_.open_output("MIXED.GS", 1);
  channels_.write_line(1, {std::string_view("new")});
  channels_.close_all();
  EXPECT_EQ(read_file("Mixed.gs"), "new\r\n");
  EXPECT_FALSE(exists("mixed.gs"));
}

TEST_F(HostNamesTest, BothSeparatorsAndAnyCaseNameTheSameFileInADirectory) {
  make_directory("Sub");
  channels_.open_output("sub/x", 1);
  EXPECT_EQ(error_of([&] { channels_.open_output("SUB\\X", 2); }), runtime::file_already_open);
  channels_.write_line(1, {std::string_view("in sub")});
  channels_.close_all();
  EXPECT_EQ(first_line("sub\\x"), "in sub");
  EXPECT_EQ(read_file("Sub/x"), "in sub\r\n");
}

TEST_F(HostNamesTest, NamesFromTheRootAndThroughTheParent) {
  make_directory("sub");
  write_file("f", "here\r\n");
  std::string from_root = directory_;
  for (char& c : from_root)
    if (c == '/') c = '\\';
  EXPECT_EQ(first_line(from_root + "\\F"), "here");
  EXPECT_EQ(first_line("C:sub\\..\\f"), "here");
}

}  // namespace
}  // namespace files_test
