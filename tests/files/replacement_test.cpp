// Replacing and creating a file through a temporary one: old or new content and never neither,
// the file's attributes kept, the file read the file replaced, nothing of another's touched and
// nothing left behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/replacement.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using namespace std::chrono_literals;
using files::Replacement;
using Kind = files::Replacement::Kind;
using Names = std::vector<std::string>;

// The entries of `directory`, sorted.
Names entries(const char* directory = ".") {
  Names names;
  DIR* dir = opendir(directory);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

class ReplacementTest : public TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    write_file("wq.gs", old_content);
  }

  // Replaces (or creates) the typed name `name` with the line "new": reads the file's first
  // line, runs `between` while the new content is being written, then commits.
  int replace(const char* name = "wq.gs", Kind kind = Kind::replace_existing,
              const std::function<void()>& between = [] {}) {
    return error_of([&] {
      Replacement replacement(channels_, name, kind, 1, 0ms);
      if (kind == Kind::replace_existing) {
        read_ = channels_.read_line(1);
        replacement.start_writing();
      }
      channels_.write_line(1, {std::string_view("new")});
      between();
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
  std::string read_;
  FaultFileSystem fs_;
  files::Channels channels_{fs_};
};

TEST_F(ReplacementTest, TheNewContentTakesThePlaceAndIsFlushedWithItsDirectory) {
  EXPECT_EQ(replace("WQ.GS"), 0);
  EXPECT_EQ(read_, "old");
  EXPECT_EQ(read_file("wq.gs"), new_content);
  EXPECT_EQ(entries(), Names{"wq.gs"}) << "no temporary file is left";
  EXPECT_EQ(fs_.calls(Call::fsync), 2) << "the file's data, then the directory";
  EXPECT_EQ(fs_.calls(Call::renameat), 1);
  EXPECT_FALSE(channels_.is_open(1));
}

TEST_F(ReplacementTest, ThePermissionBitsOwnerAndExtendedAttributesStay) {
  ASSERT_EQ(chmod("wq.gs", 0640), 0);
  const bool has_attributes = setxattr("wq.gs", "user.game", "wq", 2, 0) == 0;
  EXPECT_EQ(replace(), 0);
  EXPECT_EQ(mode_of("wq.gs") & 07777, 0640u);
  if (has_attributes) {
    char value[8] = {};
    EXPECT_EQ(getxattr("wq.gs", "user.game", value, sizeof value), 2);
    EXPECT_EQ(std::string(value), "wq");
  }
  // A file system without extended attributes, or an owner another user may not give: no
  // failure, the file is that user's own.
  fs_.pretend_user(1001);
  fs_.fail(Call::set_attribute, 1, ENOTSUP);
  fs_.fail(Call::fchown, 1, EPERM);
  EXPECT_EQ(replace(), 0);
  EXPECT_EQ(read_file("wq.gs"), new_content);
  EXPECT_EQ(mode_of("wq.gs") & 07777, 0640u);
}

// Root may give any file away: when that fails, so does the replacement.
TEST_F(ReplacementTest, RootsFailedChownFailsTheReplacement) {
  fs_.pretend_user(0);
  for (const int error : {EPERM, EIO}) {
    fs_.fail(Call::fchown, 1, error);
    EXPECT_NE(replace(), 0) << error;
    EXPECT_EQ(read_file("wq.gs"), old_content) << error;
    EXPECT_EQ(entries(), Names{"wq.gs"}) << error;
  }
}

TEST_F(ReplacementTest, ASymbolicLinkStaysALinkAndItsTargetGetsTheContent) {
  make_directory("real");
  write_file("real/target.gs", old_content);
  ASSERT_EQ(unlink("wq.gs"), 0);
  ASSERT_EQ(symlink("real/target.gs", "wq.gs"), 0);
  ASSERT_EQ(symlink("../wq.gs", "real/back.gs"), 0);  // relative to the link's own directory
  EXPECT_EQ(replace("real\\back.gs"), 0);
  EXPECT_TRUE(S_ISLNK(mode_of("wq.gs")));
  EXPECT_TRUE(S_ISLNK(mode_of("real/back.gs")));
  EXPECT_EQ(read_file("real/target.gs"), new_content);
  EXPECT_EQ(entries("real"), (Names{"back.gs", "target.gs"}));
}

// The name "scoretmp" is an ordinary name: whatever stands there, of any kind, is never opened,
// followed, removed or written, and is never in the way.
TEST_F(ReplacementTest, APlantedScoretmpIsNeverTouched) {
  write_file("victim", "victim\r\n");
  const struct {
    const char* label;
    std::function<void()> plant;
  } plants[] = {
      {"a file", [this] { write_file("scoretmp", "planted\r\n"); }},
      {"a link to a victim", [] { ASSERT_EQ(symlink("victim", "scoretmp"), 0); }},
      {"a link to the score file", [] { ASSERT_EQ(symlink("wq.gs", "scoretmp"), 0); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("scoretmp", 0666), 0); }},
      {"a directory with a file", [this] {
         make_directory("scoretmp");
         write_file("scoretmp/x", "x\r\n");
       }},
  };
  for (const auto& plant : plants) {
    std::filesystem::remove_all("scoretmp");
    write_file("wq.gs", old_content);
    plant.plant();
    const mode_t planted = mode_of("scoretmp");
    EXPECT_EQ(replace(), 0) << plant.label;
    EXPECT_EQ(replace("new.gs", Kind::create_new), 0) << plant.label;
    EXPECT_EQ(read_file("wq.gs"), new_content) << plant.label;
    EXPECT_EQ(read_file("new.gs"), new_content) << plant.label;
    EXPECT_EQ(mode_of("scoretmp"), planted) << plant.label;
    EXPECT_EQ(entries(), (Names{"new.gs", "scoretmp", "victim", "wq.gs"})) << plant.label;
    ASSERT_EQ(unlink("new.gs"), 0);
  }
  EXPECT_EQ(read_file("victim"), "victim\r\n");
}

TEST_F(ReplacementTest, RefusedFilesAreNeitherReadNorWritten) {
  write_file("locked.gs", old_content);
  make_read_only("locked.gs");
  make_directory("dir.gs");
  ASSERT_EQ(mkfifo("fifo.gs", 0666), 0);
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"locked.gs", runtime::path_file_access_error},
      {"dir.gs", runtime::path_file_access_error},
      {"fifo.gs", runtime::path_file_access_error},
      {"missing.gs", runtime::file_not_found},
      {"nodir\\wq.gs", runtime::path_not_found},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replace(c.name), c.code) << c.name;
    EXPECT_FALSE(channels_.is_open(1)) << c.name;
  }
  EXPECT_EQ(read_file("locked.gs"), old_content);
  EXPECT_EQ(entries(), (Names{"dir.gs", "fifo.gs", "locked.gs", "wq.gs"}));
}

struct FailureCase {
  Call kind;
  int nth;  // the opens: the start directory, the directory's lock, the file, the temporary
  int error;
  int code;
};

const FailureCase failure_cases[] = {
    {Call::lock_exclusive, 1, EWOULDBLOCK, runtime::permission_denied},
    {Call::openat, 2, EACCES, runtime::path_file_access_error},
    {Call::openat, 3, EIO, runtime::device_io_error},
    {Call::openat, 4, EACCES, runtime::path_file_access_error},
    {Call::openat, 4, ENOSPC, runtime::too_many_files},
    {Call::dup, 2, EMFILE, runtime::too_many_files},
    {Call::write, 1, ENOSPC, runtime::disk_full},
    {Call::fchown, 1, EIO, runtime::device_io_error},
    {Call::fchmod, 1, EPERM, runtime::path_file_access_error},
    {Call::list_attributes, 1, EIO, runtime::device_io_error},
    {Call::set_attribute, 1, EIO, runtime::device_io_error},
    {Call::fsync, 1, EIO, runtime::device_io_error},
    {Call::fsync, 1, ENOSPC, runtime::disk_full},
    {Call::linkat, 1, EIO, runtime::device_io_error},
    {Call::renameat, 1, EXDEV, runtime::rename_across_disks},
    {Call::renameat, 1, EACCES, runtime::path_file_access_error},
};

// Each step failing in turn: the file keeps its old content and no temporary file is left.
TEST_F(ReplacementTest, EveryFailureBeforeTheCommitKeepsTheOldContent) {
  ASSERT_EQ(setxattr("wq.gs", "user.game", "wq", 2, 0) == 0 || errno == ENOTSUP, true);
  for (const FailureCase& c : failure_cases) {
    fs_.fail(c.kind, c.nth, c.error);
    EXPECT_EQ(replace(), c.code) << static_cast<int>(c.kind) << " " << c.nth << " " << c.error;
    EXPECT_EQ(read_file("wq.gs"), old_content);
    EXPECT_EQ(entries(), Names{"wq.gs"});
    fs_.clear_failures();
    channels_.close_all();
  }
}

// The file read is the file replaced: a name that no longer refers to it when the new content
// is complete fails the replacement, and neither file changes.
TEST_F(ReplacementTest, ANameSwappedMeanwhileFailsTheReplacement) {
  const auto swap = [this] {
    ASSERT_EQ(rename("wq.gs", "moved.gs"), 0);
    write_file("wq.gs", "planted\r\n");
  };
  EXPECT_EQ(replace("wq.gs", Kind::replace_existing, swap), runtime::path_file_access_error);
  EXPECT_EQ(read_file("wq.gs"), "planted\r\n");
  EXPECT_EQ(read_file("moved.gs"), old_content);
  EXPECT_EQ(entries(), (Names{"moved.gs", "wq.gs"}));
}

// The rename is the commit: the directory's flush after it failing changes nothing.
TEST_F(ReplacementTest, AFailedDirectoryFlushAfterTheCommitIsNoFailure) {
  fs_.fail(Call::fsync, 2, EIO);
  EXPECT_EQ(replace(), 0);
  EXPECT_EQ(read_file("wq.gs"), new_content);
}

// Where the file system cannot make a file without a name, the temporary file has a random name
// of its own while it is written, gone afterwards.
TEST_F(ReplacementTest, WithoutUnnamedFilesTheTemporaryFileHasANameOfItsOwn) {
  for (const int error : {EOPNOTSUPP, EISDIR, EINVAL}) {
    fs_.fail(Call::openat, 4, error);
    Names seen;
    EXPECT_EQ(replace("wq.gs", Kind::replace_existing, [&] { seen = entries(); }), 0) << error;
    ASSERT_EQ(seen.size(), 2u) << error;
    EXPECT_EQ(seen[0].rfind("scoretmp.", 0), 0u) << seen[0];
    EXPECT_EQ(read_file("wq.gs"), new_content) << error;
    EXPECT_EQ(entries(), Names{"wq.gs"}) << error;
    write_file("wq.gs", old_content);
  }
  fs_.fail(Call::openat, 3, EOPNOTSUPP);  // a creation opens the start, the lock, the temporary
  fs_.fail(Call::write, 1, ENOSPC);
  EXPECT_EQ(replace("new.gs", Kind::create_new), runtime::disk_full);
  EXPECT_EQ(entries(), Names{"wq.gs"}) << "a failed creation leaves no name either";
}

TEST_F(ReplacementTest, CreationLinksTheWholeFileOnlyWhereNoNameExists) {
  EXPECT_EQ(replace("NEW.GS", Kind::create_new), 0);
  EXPECT_EQ(read_file("new.gs"), new_content);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode_of("new.gs") & 0777, 0666 & ~mask);
  EXPECT_EQ(fs_.calls(Call::rename_noreplace), 0) << "no need of RENAME_NOREPLACE";
  ASSERT_EQ(symlink("nowhere", "dangling.gs"), 0);
  for (const char* name : {"wq.gs", "WQ.GS", "dangling.gs"})
    EXPECT_EQ(replace(name, Kind::create_new), runtime::file_already_exists) << name;
  EXPECT_EQ(read_file("wq.gs"), old_content);
  // A file made by another between the check and the link is never replaced.
  fs_.fail(Call::linkat, 1, EEXIST);
  EXPECT_EQ(replace("late.gs", Kind::create_new), runtime::file_already_exists);
  EXPECT_EQ(entries(), (Names{"dangling.gs", "new.gs", "wq.gs"}));
}

// A named temporary file is linked at the name, then its own name removed; a file system
// without hard links gets a rename that never replaces instead.
TEST_F(ReplacementTest, CreationWithoutUnnamedFilesOrHardLinks) {
  fs_.fail(Call::openat, 3, EOPNOTSUPP);
  EXPECT_EQ(replace("one.gs", Kind::create_new), 0);
  EXPECT_EQ(read_file("one.gs"), new_content);
  fs_.fail(Call::openat, 3, EOPNOTSUPP);
  fs_.fail(Call::linkat, 1, EPERM);
  EXPECT_EQ(replace("two.gs", Kind::create_new), 0);
  EXPECT_EQ(read_file("two.gs"), new_content);
  EXPECT_EQ(entries(), (Names{"one.gs", "two.gs", "wq.gs"}));
}

}  // namespace
}  // namespace files_test
