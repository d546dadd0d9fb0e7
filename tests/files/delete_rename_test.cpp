// delete_file and rename_file: what they change, what they refuse, and what survives.
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using files::Channels;

// Runs delete and rename requests through Channels against real files in the current directory.
// Each test creates its files, makes the calls, and compares the error codes from error_of with
// the names or contents left on disk. Channels works over the fault-injecting file system, so a
// test can also choose the errno of a system call that would be hard to provoke. That file system
// is declared first because it must exist before the Channels object built on it, and outlive it.
class DeleteRenameTest : public TempDirectoryTest {
 protected:
  // The names in the current directory.
  std::set<std::string> listing() const {
    // A set makes the comparison independent of the order readdir gives. Hidden names are kept,
    // apart from the directory's own two entries.
    std::set<std::string> names;
    DIR* dir = opendir(".");
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
    return names;
  }

  FaultFileSystem fs_;
  Channels channels_{fs_};
};

TEST_F(DeleteRenameTest, DeleteFindsTheFileInAnyCase) {
  write_file("WQ.GS", "x");
  channels_.delete_file("wq.gs");
  EXPECT_FALSE(exists("WQ.GS"));
  EXPECT_EQ(error_of([&] { channels_.delete_file("wq.gs"); }), runtime::file_not_found);
}

TEST_F(DeleteRenameTest, DeleteRefusals) {
  make_directory("dir");
  write_file("locked", "x");
  make_read_only("locked");
  write_file("open", "x");
  channels_.open_input("open", 1);
  EXPECT_EQ(error_of([&] { channels_.delete_file("missing"); }), runtime::file_not_found);
  // A missing directory is reported as a missing file here, whereas rename_file answers
  // path_not_found.
  EXPECT_EQ(error_of([&] { channels_.delete_file("nodir\\x"); }), runtime::file_not_found);
  EXPECT_EQ(error_of([&] { channels_.delete_file("dir"); }), runtime::file_not_found);
  EXPECT_EQ(error_of([&] { channels_.delete_file("locked"); }), runtime::path_file_access_error);
  // The file was opened as "open", so this refusal shows that the check for open files ignores
  // case too.
  EXPECT_EQ(error_of([&] { channels_.delete_file("OPEN"); }), runtime::file_already_open);
  EXPECT_EQ(error_of([&] { channels_.delete_file("a.b.c"); }), runtime::bad_file_name);
  EXPECT_EQ(listing(), (std::set<std::string>{"dir", "locked", "open"}));
}

TEST_F(DeleteRenameTest, APatternDeletesEveryMatchingOrdinaryFile) {
  for (const char* name : {"a.gs", "B.GS", "c.txt", ".hidden.gs"}) write_file(name, "x");
  make_directory("d.gs");
  channels_.delete_file("*.gs");
  EXPECT_EQ(listing(), (std::set<std::string>{"c.txt", ".hidden.gs", "d.gs"}));
  // The directory d.gs and the hidden file are still there, yet neither counts as a match, so the
  // pattern finds nothing.
  EXPECT_EQ(error_of([&] { channels_.delete_file("*.gs"); }), runtime::file_not_found);
  channels_.delete_file("?.TXT");
  EXPECT_FALSE(exists("c.txt"));
}

TEST_F(DeleteRenameTest, AFailedPatternDeleteKeepsTheMatchesNotYetDeleted) {
  for (const char* name : {"a.gs", "b.gs", "c.gs"}) write_file(name, "x");
  make_read_only("b.gs");
  // The first failure stops the call: a.gs is already gone, b.gs is refused, and c.gs stays
  // although it could have been deleted.
  EXPECT_EQ(error_of([&] { channels_.delete_file("*.gs"); }), runtime::path_file_access_error);
  EXPECT_EQ(listing(), (std::set<std::string>{"b.gs", "c.gs"}));
}

TEST_F(DeleteRenameTest, FailuresOfTheUnlinkCall) {
  write_file("f", "x");
  const std::pair<int, int> cases[] = {{EACCES, runtime::path_file_access_error},
                                       {EPERM, runtime::path_file_access_error},
                                       {EIO, runtime::device_io_error},
                                       {ENOENT, runtime::file_not_found},
                                       {EINVAL, runtime::file_not_found}};
  for (const auto& [error, code] : cases) {
    fs_.fail(Call::unlink, 1, error);
    EXPECT_EQ(error_of([&] { channels_.delete_file("f"); }), code) << error;
  }
  EXPECT_TRUE(exists("f"));
}

TEST_F(DeleteRenameTest, RenameGivesTheNewNameInLowerCase) {
  write_file("old", "data");
  channels_.rename_file("OLD", "NEW.GS");
  EXPECT_EQ(listing(), std::set<std::string>{"new.gs"});
  EXPECT_EQ(read_file("new.gs"), "data");
}

TEST_F(DeleteRenameTest, RenameMovesAFileBetweenDirectories) {
  make_directory("sub");
  write_file("old", "data");
  channels_.rename_file("old", "SUB\\moved");
  EXPECT_EQ(read_file("sub/moved"), "data");
  // The path climbs out of the current directory and comes back by its name: for a directory_ of
  // /tmp/abc it is ..\abc\back, so the file lands in the current directory again.
  channels_.rename_file("sub/moved", "..\\" + directory_.substr(directory_.rfind('/') + 1) + "\\back");
  EXPECT_EQ(read_file("back"), "data");
}

TEST_F(DeleteRenameTest, RenameRefusalsChangeNothing) {
  write_file("old", "old data");
  write_file("taken", "taken data");
  channels_.open_output("busy", 1);
  struct Case {
    const char* from;
    const char* to;
    int code;
  };
  // The last row breaks two rules, a device in the old name and a pattern in the new one, and the
  // device's error is the one reported. The busy rows refuse an open file both as the source and
  // as the target.
  const Case cases[] = {
      {"old", "TAKEN", runtime::file_already_exists},
      {"missing", "new", runtime::file_not_found},
      {"old", "nodir\\new", runtime::path_not_found},
      {"nodir\\old", "new", runtime::path_not_found},
      {"*", "new", runtime::bad_file_name},
      {"old", "n?w", runtime::bad_file_name},
      {"busy", "new", runtime::file_already_open},
      {"old", "busy", runtime::file_already_open},
      {"old", "a:new", runtime::device_unavailable},
      {"a:old", "*.gs", runtime::device_unavailable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(error_of([&] { channels_.rename_file(c.from, c.to); }), c.code) << c.from << " " << c.to;
  channels_.close_all();
  EXPECT_EQ(listing(), (std::set<std::string>{"busy", "old", "taken"}));
  EXPECT_EQ(read_file("old"), "old data");
  EXPECT_EQ(read_file("taken"), "taken data");
}

TEST_F(DeleteRenameTest, FailuresOfTheRenameCall) {
  write_file("old", "x");
  const std::pair<int, int> cases[] = {{EXDEV, runtime::rename_across_disks},
                                       {EEXIST, runtime::file_already_exists},
                                       {ENOSPC, runtime::file_already_exists},
                                       {EACCES, runtime::file_already_exists},
                                       {EIO, runtime::device_io_error},
                                       {EINVAL, runtime::illegal_function_call}};
  for (const auto& [error, code] : cases) {
    // Armed again in every round, as one entry fails one call only. The injected failure never
    // reaches the real rename, so each round starts with old still in place.
    fs_.fail(Call::rename_noreplace, 1, error);
    EXPECT_EQ(error_of([&] { channels_.rename_file("old", "new"); }), code) << error;
  }
  EXPECT_EQ(listing(), std::set<std::string>{"old"});
}

}  // namespace
}  // namespace files_test
