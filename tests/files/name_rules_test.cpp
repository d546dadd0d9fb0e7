// The name rules as a pure function, and the names found on disk whatever their case.
#include <gtest/gtest.h>

#include <algorithm>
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

// One accepted spelling with the three parts that complete_name must give for it.
struct NameCase {
  const char* typed;
  bool from_root;
  // The ".." steps left once the others have each cancelled a component before them: in
  // "sub/../../x" the first removes sub and the second stays, so 1.
  std::size_t parent_steps;
  Components components;
};

// Either slash separates components, and a leading c: is dropped in either case, while the letters
// of the name keep theirs. The limit of one dot holds per component, so "d.ir\x.y" passes with two
// dots in all.
const NameCase accepted_names[] = {
    {"wq.gs", false, 0, {"wq.gs"}},
    {"c:wq.gs", false, 0, {"wq.gs"}},
    {"C:WQ.GS", false, 0, {"WQ.GS"}},
    {"sub/x", false, 0, {"sub", "x"}},
    {"sub\\x", false, 0, {"sub", "x"}},
    {"\\x\\y", true, 0, {"x", "y"}},
    {"c:/x", true, 0, {"x"}},
    {"..\\x", false, 1, {"x"}},
    {"../../x", false, 2, {"x"}},
    {"./sub/../x", false, 0, {"x"}},
    {"sub/../../x", false, 1, {"x"}},
    {"d.ir\\x.y", false, 0, {"d.ir", "x.y"}},
    {"scoretmp", false, 0, {"scoretmp"}},
};

TEST(NameRules, AcceptedNames) {
  for (const NameCase& c : accepted_names) {
    const files::CompleteName name = complete_name(c.typed);
    EXPECT_EQ(name.from_root, c.from_root) << c.typed;
    EXPECT_EQ(name.parent_steps, c.parent_steps) << c.typed;
    EXPECT_EQ(name.components, c.components) << c.typed;
  }
}

// Here typed is a std::string, because one row has a NUL inside it, which a plain C string would
// cut down to "a".
struct RefusedCase {
  std::string typed;
  int code;
};

// The drive is judged before the rest: "z:bad.x.y" also has a dot too many, yet gives
// device_unavailable. A drive is a single letter, so "ab:c" is just a bad name. "\.." and "/../x"
// fail because they climb above the root.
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
    {"*.gs", runtime::bad_file_name},
    {"w?.gs", runtime::bad_file_name},
    {"ab:c", runtime::bad_file_name},
    {std::string("a\0b", 3), runtime::bad_file_name},
    {"a\x1F" "b", runtime::bad_file_name},
    {std::string(127, 'n'), runtime::bad_file_name},
};

TEST(NameRules, RefusedNames) {
  for (const RefusedCase& c : refused_names)
    EXPECT_EQ(error_of([&] { complete_name(c.typed); }), c.code) << c.typed;
}

TEST(NameRules, EachRefusedCharacter) {
  // The string_view stops before the literal's closing NUL, which a loop over the array itself
  // would visit as a twelfth character.
  for (char c : std::string_view("\"+,:;<=>[]|")) {
    // Two letters come first so that the colon cannot make a drive: "a:d" would give
    // device_unavailable instead.
    const std::string typed = std::string("ab") + c + "d";
    EXPECT_EQ(error_of([&] { complete_name(typed); }), runtime::bad_file_name) << typed;
  }
}

TEST(NameRules, LengthCountsARelativeNameFromTheCurrentDirectoryOn) {
  // "C:\" and 126 characters make 129, the most allowed.
  EXPECT_EQ(error_of([] { complete_name(std::string(126, 'n')); }), 0);
  // The typed "c:" is not counted twice: the complete name is again 3 + 126 = 129.
  EXPECT_EQ(error_of([] { complete_name("c:" + std::string(126, 'n')); }), 0);
  EXPECT_EQ(error_of([] { complete_name(std::string(127, 'n')); }), runtime::bad_file_name);
  // From the root, the complete name counts whole, after "." and "..".
  EXPECT_EQ(error_of([] { complete_name("\\" + std::string(126, 'r')); }), 0);
  // One letter more makes 3 + 127 = 130, over the limit.
  EXPECT_EQ(error_of([] { complete_name("\\" + std::string(127, 'r')); }), runtime::bad_file_name);
  // 132 characters are typed, but "x" and ".." cancel before the count, which leaves 129.
  EXPECT_EQ(error_of([] { complete_name("\\x\\..\\" + std::string(126, 'r')); }), 0);
}

class HostNamesTest : public TempDirectoryTest {
 protected:
  files::Channels channels_;

  // Closing everything frees channel 1, so a test can call this several times in a row.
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

// This needs a file system that tells case apart; elsewhere the second write would overwrite the
// first file.
TEST_F(HostNamesTest, AnExactMatchComesFirst) {
  write_file("wq.gs", "lower\r\n");
  write_file("WQ.GS", "upper\r\n");
  EXPECT_EQ(first_line("WQ.GS"), "upper");
  EXPECT_EQ(first_line("wq.gs"), "lower");
}

TEST_F(HostNamesTest, NamesFromTheRootAndThroughTheParent) {
  make_directory("sub");
  write_file("f", "here\r\n");
  // The host's absolute path becomes a typed name from the root, so its own directories are looked
  // up too.
  std::string from_root = directory_;
  for (char& c : from_root)
    if (c == '/') c = '\\';
  EXPECT_EQ(first_line(from_root + "\\F"), "here");
  EXPECT_EQ(first_line("C:sub\\..\\f"), "here");
  // Out of the root there is no way up.
  const std::size_t depth = std::count(directory_.begin(), directory_.end(), '/');
  std::string up;
  // One step for each slash in the path: from /tmp/ab, with two, "..\..\" ends exactly at the
  // root.
  for (std::size_t i = 0; i < depth; ++i) up += "..\\";
  // substr(1) drops the leading backslash, since up already ends in one and an empty component is
  // refused.
  EXPECT_EQ(first_line(up + from_root.substr(1) + "\\f"), "here");
  // One step more than the depth. The pure rules accept leftover steps, so this error can only
  // come when the name is opened from a real directory.
  EXPECT_EQ(error_of([&] { channels_.open_input("..\\" + up + "f", 1); }), runtime::bad_file_name);
}

}  // namespace
}  // namespace files_test
