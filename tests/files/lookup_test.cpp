// Looking names up through open directories: the entry found whatever its case, and symbolic
// links followed only when they belong to the user or to the directory's owner.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/lookup.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

class LookupTest : public TempDirectoryTest {
 protected:
  FaultFileSystem fs_;
  files::Channels channels_{fs_};

  // The first line of the file the typed name `name` opens.
  std::string first_line(std::string_view name) {
    channels_.open_input(name, 1);
    std::string line = channels_.read_line(1);
    channels_.close_all();
    return line;
  }
  int open_error(std::string_view name) {
    const int code = error_of([&] { channels_.open_input(name, 1); });
    channels_.close_all();
    return code;
  }
};

// Where a name lies: its directory found whatever its case, its entry or the lower-case name a
// new file would get.
TEST_F(LookupTest, TheDirectoryAndTheEntry) {
  write_file("Mixed.gs", "");
  make_directory("Sub");
  struct stat here, sub;
  ASSERT_EQ(stat(".", &here), 0);
  ASSERT_EQ(stat("Sub", &sub), 0);
  const struct {
    const char* typed;
    ino_t directory;
    const char* entry;  // empty: none
    const char* new_name;
  } cases[] = {
      {"NEW.GS", here.st_ino, "", "new.gs"},
      {"MIXED.GS", here.st_ino, "Mixed.gs", "mixed.gs"},
      {"sub/x", sub.st_ino, "", "x"},
      {"SUB\\X", sub.st_ino, "", "x"},
  };
  for (const auto& c : cases) {
    const files::Location location = files::locate(files::complete_name(c.typed), fs_);
    struct stat directory;
    ASSERT_EQ(fstat(location.directory.get(), &directory), 0);
    EXPECT_EQ(directory.st_ino, c.directory) << c.typed;
    EXPECT_EQ(files::find_entry(location, fs_).name, c.entry) << c.typed;
    EXPECT_EQ(files::lower_case(location.name), c.new_name) << c.typed;
  }
  for (const char* missing : {"\\nowhere-at-all\\y", "nodir\\x", "Mixed.gs\\x"})
    EXPECT_EQ(error_of([&] { files::locate(files::complete_name(missing), fs_); }),
              runtime::path_not_found)
        << missing;
}

// The rule Linux applies to links in sticky world-writable directories, here in every one: a
// link is followed when its owner is the user running the program or the directory's owner.
TEST_F(LookupTest, OnlyTrustedLinksAreFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "giving links and directories owners needs root";
  constexpr uid_t user = 1001, co_user = 1002, directory_owner = 1003;
  make_directory("real");
  make_directory("shared");
  write_file("real/wq.gs", "scores\r\n");
  ASSERT_EQ(chown("shared", directory_owner, 0), 0);
  ASSERT_EQ(symlink("../real/wq.gs", "shared/leaf.gs"), 0);
  ASSERT_EQ(symlink("../real", "shared/dir"), 0);
  ASSERT_EQ(symlink("shared/leaf.gs", "outer.gs"), 0);  // a link to a link in "shared"
  ASSERT_EQ(lchown("outer.gs", user, 0), 0);
  fs_.pretend_user(user);
  const struct {
    const char* owner_label;
    uid_t owner;
    int code;
  } owners[] = {
      {"the user", user, 0},
      {"the directory's owner", directory_owner, 0},
      {"another user", co_user, runtime::path_file_access_error},
      {"root, in another's directory", 0, runtime::path_file_access_error},
  };
  for (const auto& o : owners) {
    ASSERT_EQ(lchown("shared/leaf.gs", o.owner, 0), 0);
    ASSERT_EQ(lchown("shared/dir", o.owner, 0), 0);
    for (const char* name : {"shared\\leaf.gs", "shared\\dir\\wq.gs", "outer.gs"}) {
      EXPECT_EQ(open_error(name), o.code) << o.owner_label << ": " << name;
      if (o.code == 0) {
        EXPECT_EQ(first_line(name), "scores") << o.owner_label << ": " << name;
      }
    }
  }
}

TEST_F(LookupTest, LinkLoopsAndTargetsThatNameNoFile) {
  write_file("f", "here\r\n");
  ASSERT_EQ(symlink("loop", "loop"), 0);
  ASSERT_EQ(symlink("f/", "slash"), 0);
  ASSERT_EQ(symlink(".", "dot"), 0);
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);
  ASSERT_EQ(symlink("f", "chain40"), 0);
  for (int i = 39; i >= 1; --i)
    ASSERT_EQ(symlink(("chain" + std::to_string(i + 1)).c_str(),
                      ("chain" + std::to_string(i)).c_str()),
              0);
  ASSERT_EQ(symlink("chain1", "chain0"), 0);  // 41 links to f
  EXPECT_EQ(first_line("chain1"), "here") << "forty links are followed";
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"loop", runtime::path_file_access_error},
      {"chain0", runtime::path_file_access_error},
      {"slash", runtime::path_file_access_error},
      {"dot", runtime::path_file_access_error},
      {"dangling", runtime::file_not_found},
  };
  for (const auto& c : cases) EXPECT_EQ(open_error(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace files_test
