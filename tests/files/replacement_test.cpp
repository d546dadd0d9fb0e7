// Replacing a file through "scoretmp": old or new content and never neither, the file's
// attributes kept, nothing of another's followed or left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>

#include "files/channels.h"
#include "files/directory_lock.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/host_path.h"
#include "files/link_target.h"
#include "files/replacement.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using files::Replacement;
using Kind = files::Replacement::Kind;

class ReplacementTest : public TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    write_file("wq.gs", old_content);
  }

  // Writes `line` through a replacement of the typed name `name` (its links followed).
  int replace(const char* name = "wq.gs", Kind kind = Kind::replace_existing) {
    return error_of([&] {
      files::HostPath file = files::resolve_typed_name(name, fs_);
      if (kind == Kind::replace_existing) file = files::follow_links(file, fs_);
      const files::DirectoryLock lock(file, std::chrono::milliseconds(0), fs_);
      Replacement replacement(channels_, lock, file, kind, 1, fs_);
      channels_.write_line(1, {std::string_view("new")});
      channels_.close_all();
      replacement.commit();
    });
  }

  mode_t mode_of(const char* name) const {
    struct stat info;
    EXPECT_EQ(lstat(name, &info), 0) << name;
    return info.st_mode;
  }

  const std::string old_content = "old\r\n";
  const std::string new_content = "new\r\n";
  FaultFileSystem fs_;
  files::Channels channels_{fs_};
};

TEST_F(ReplacementTest, TheNewContentTakesThePlaceAndIsFlushedWithItsDirectory) {
  EXPECT_EQ(replace("WQ.GS"), 0);
  EXPECT_EQ(read_file("wq.gs"), new_content);
  EXPECT_FALSE(exists("scoretmp"));
  EXPECT_EQ(fs_.calls(Call::fsync), 2) << "the file's data, then the directory";
  EXPECT_EQ(fs_.calls(Call::rename), 1);
}

TEST_F(ReplacementTest, ThePermissionBitsAndExtendedAttributesStay) {
  ASSERT_EQ(chmod("wq.gs", 0640), 0);
  const bool has_attributes = setxattr("wq.gs", "user.game", "wq", 2, 0) == 0;
  EXPECT_EQ(replace(), 0);
  EXPECT_EQ(mode_of("wq.gs") & 07777, 0640u);
  if (has_attributes) {
    char value[8] = {};
    EXPECT_EQ(getxattr("wq.gs", "user.game", value, sizeof value), 2);
    EXPECT_EQ(std::string(value), "wq");
  }
  // A file system without extended attributes, or an owner this user may not give: no failure.
  fs_.fail(Call::set_attribute, 1, ENOTSUP);
  fs_.fail(Call::fchown, 1, EPERM);
  EXPECT_EQ(replace(), 0);
  EXPECT_EQ(mode_of("wq.gs") & 07777, 0640u);
}

TEST_F(ReplacementTest, ASymbolicLinkStaysALinkAndItsTargetGetsTheContent) {
  make_directory("real");
  write_file("real/target.gs", old_content);
  ASSERT_EQ(symlink("real/target.gs", "wq.gs.tmp"), 0);
  ASSERT_EQ(rename("wq.gs.tmp", "wq.gs"), 0);
  ASSERT_EQ(symlink("../wq.gs", "real/back.gs"), 0);  // relative to the link's own directory
  EXPECT_EQ(replace("real\\back.gs"), 0);
  EXPECT_TRUE(S_ISLNK(mode_of("wq.gs")));
  EXPECT_TRUE(S_ISLNK(mode_of("real/back.gs")));
  EXPECT_EQ(read_file("real/target.gs"), new_content);
  EXPECT_FALSE(exists("real/scoretmp"));
}

// Whatever stands at "scoretmp" is removed, never followed or written into; another case of
// the name is another file.
TEST_F(ReplacementTest, APlantedScoretmpIsNeverFollowed) {
  write_file("victim", "victim\r\n");
  write_file("ScoreTmp", "mine\r\n");
  const struct {
    const char* label;
    void (*plant)();
  } plants[] = {
      {"a file", [] { ASSERT_EQ(close(open("scoretmp", O_CREAT | O_WRONLY, 0644)), 0); }},
      {"a link to a victim", [] { ASSERT_EQ(symlink("victim", "scoretmp"), 0); }},
      {"a link to the score file", [] { ASSERT_EQ(symlink("wq.gs", "scoretmp"), 0); }},
      {"a dangling link", [] { ASSERT_EQ(symlink("nowhere", "scoretmp"), 0); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("scoretmp", 0666), 0); }},
  };
  for (const auto& plant : plants) {
    write_file("wq.gs", old_content);
    plant.plant();
    EXPECT_EQ(replace(), 0) << plant.label;
    EXPECT_EQ(read_file("wq.gs"), new_content) << plant.label;
    EXPECT_TRUE(S_ISREG(mode_of("wq.gs"))) << plant.label;
    EXPECT_FALSE(exists("scoretmp")) << plant.label;
  }
  EXPECT_EQ(read_file("victim"), "victim\r\n");
  EXPECT_EQ(read_file("ScoreTmp"), "mine\r\n");
}

TEST_F(ReplacementTest, AScoretmpThatCannotBeRemovedFailsTheReplacement) {
  make_directory("scoretmp");
  EXPECT_EQ(replace(), runtime::path_file_access_error);
  EXPECT_EQ(read_file("wq.gs"), old_content);
}

TEST_F(ReplacementTest, RefusedTargetsLeaveNoScoretmp) {
  write_file("locked.gs", old_content);
  make_read_only("locked.gs");
  make_directory("dir.gs");
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"locked.gs", runtime::path_file_access_error},
      {"dir.gs", runtime::path_file_access_error},
      {"missing.gs", runtime::file_not_found},
      {"nodir\\wq.gs", runtime::path_not_found},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replace(c.name), c.code) << c.name;
    EXPECT_FALSE(exists("scoretmp")) << c.name;
  }
  EXPECT_EQ(read_file("locked.gs"), old_content);
}

struct FailureCase {
  Call kind;
  int nth;  // the opens: the directory's for its lock, "scoretmp", the file for its attributes
  int error;
  int code;
};

const FailureCase failure_cases[] = {
    {Call::unlink, 1, EPERM, runtime::path_file_access_error},
    {Call::open, 2, EACCES, runtime::path_file_access_error},
    {Call::open, 2, ENOSPC, runtime::too_many_files},
    {Call::open, 3, EIO, runtime::device_io_error},
    {Call::dup, 1, EMFILE, runtime::too_many_files},
    {Call::write, 1, ENOSPC, runtime::disk_full},
    {Call::fchmod, 1, EPERM, runtime::path_file_access_error},
    {Call::list_attributes, 1, EIO, runtime::device_io_error},
    {Call::set_attribute, 1, EIO, runtime::device_io_error},
    {Call::fsync, 1, EIO, runtime::device_io_error},
    {Call::fsync, 1, ENOSPC, runtime::disk_full},
    {Call::rename, 1, EXDEV, runtime::rename_across_disks},
    {Call::rename, 1, EACCES, runtime::path_file_access_error},
};

// Each step failing in turn: the file keeps its old content and "scoretmp" is gone.
TEST_F(ReplacementTest, EveryFailureBeforeTheRenameKeepsTheOldContent) {
  ASSERT_EQ(setxattr("wq.gs", "user.game", "wq", 2, 0) == 0 || errno == ENOTSUP, true);
  for (const FailureCase& c : failure_cases) {
    fs_.fail(c.kind, c.nth, c.error);
    EXPECT_EQ(replace(), c.code) << static_cast<int>(c.kind) << " " << c.nth << " " << c.error;
    EXPECT_EQ(read_file("wq.gs"), old_content);
    EXPECT_FALSE(exists("scoretmp"));
    fs_.clear_failures();
  }
}

// The rename is the commit: the directory's flush after it failing changes nothing.
TEST_F(ReplacementTest, AFailedDirectoryFlushAfterTheRenameIsNoFailure) {
  fs_.fail(Call::fsync, 2, EIO);
  EXPECT_EQ(replace(), 0);
  EXPECT_EQ(read_file("wq.gs"), new_content);
}

TEST_F(ReplacementTest, CreationMakesTheWholeFileOnlyWhereNoNameExists) {
  EXPECT_EQ(replace("NEW.GS", Kind::create_new), 0);
  EXPECT_EQ(read_file("new.gs"), new_content);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode_of("new.gs") & 0777, 0666 & ~mask);
  ASSERT_EQ(symlink("nowhere", "dangling.gs"), 0);
  for (const char* name : {"wq.gs", "dangling.gs"}) {
    EXPECT_EQ(replace(name, Kind::create_new), runtime::file_already_exists) << name;
    EXPECT_FALSE(exists("scoretmp")) << name;
  }
  EXPECT_EQ(read_file("wq.gs"), old_content);
  // A file made by another between the check and the rename is never replaced.
  fs_.fail(Call::rename_noreplace, 1, EEXIST);
  EXPECT_EQ(replace("late.gs", Kind::create_new), runtime::file_already_exists);
  EXPECT_FALSE(exists("late.gs"));
  EXPECT_FALSE(exists("scoretmp"));
}

}  // namespace
}  // namespace files_test
