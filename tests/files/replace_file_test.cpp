// replace_file: the temporary file takes the score file's place, old or new and never neither.
#include <gtest/gtest.h>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/sibling_name.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using files::Channels;

// Each test starts with an old score file and a finished new one beside it. Calls go through fs_,
// which counts them and can make them fail.
class ReplaceFileTest : public TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    write_file("wq.gs", old_content);
    write_file("scoretmp", new_content);
  }

  const std::string old_content = "old\r\n";
  const std::string new_content = "new\r\n";
  // Declared before channels_, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  FaultFileSystem fs_;
  Channels channels_{fs_};
};

TEST_F(ReplaceFileTest, TheTemporaryFileTakesThePlaceAndBothAreFlushed) {
  // Typed in upper case, both names must still find the lower-case files on disk.
  channels_.replace_file("SCORETMP", "WQ.GS");
  EXPECT_EQ(read_file("wq.gs"), new_content);
  EXPECT_FALSE(exists("scoretmp"));
  EXPECT_EQ(fs_.calls(Call::fsync), 2) << "the file's data, then the directory";
}

TEST_F(ReplaceFileTest, AMissingTargetIsCreated) {
  channels_.replace_file("scoretmp", "other.gs");
  EXPECT_EQ(read_file("other.gs"), new_content);
}

TEST_F(ReplaceFileTest, Refusals) {
  make_directory("dir");
  const struct {
    const char* temp;
    const char* target;
    int code;
  } cases[] = {
      {"missing", "wq.gs", runtime::file_not_found},
      {"scoretmp", "dir", runtime::path_file_access_error},
      {"scoretmp", "nodir\\wq.gs", runtime::path_not_found},
      {"scoretmp", "*.gs", runtime::bad_file_name},
  };
  for (const auto& c : cases)
    EXPECT_EQ(error_of([&] { channels_.replace_file(c.temp, c.target); }), c.code) << c.target;
  // Checked once after the loop, because all the rows share these two files and none may use them
  // up.
  EXPECT_EQ(read_file("wq.gs"), old_content);
  EXPECT_EQ(read_file("scoretmp"), new_content);
}

// On Linux a rename asks for write permission on the directory, not on the file it replaces, so
// the target's read-only state has to be checked separately.
TEST_F(ReplaceFileTest, AReadOnlyTargetRaises75AndBothStay) {
  make_read_only("wq.gs");
  EXPECT_EQ(error_of([&] { channels_.replace_file("scoretmp", "wq.gs"); }),
            runtime::path_file_access_error);
  EXPECT_EQ(read_file("wq.gs"), old_content);
  EXPECT_EQ(read_file("scoretmp"), new_content);
}

TEST_F(ReplaceFileTest, AnOpenFileIsNotReplaced) {
  // Being open for input is enough to refuse the replacement.
  channels_.open_input("wq.gs", 1);
  EXPECT_EQ(error_of([&] { channels_.replace_file("scoretmp", "wq.gs"); }),
            runtime::file_already_open);
}

struct FailureCase {
  Call kind;
  int error;
  int code;
};

// The code follows from the error and not from the call: EIO gives device_io_error for fsync,
// close and rename alike.
const FailureCase failure_cases[] = {
    {Call::fsync, EIO, runtime::device_io_error},
    {Call::fsync, ENOSPC, runtime::disk_full},
    {Call::open, EMFILE, runtime::too_many_files},
    {Call::close, EIO, runtime::device_io_error},
    {Call::rename, EIO, runtime::device_io_error},
    {Call::rename, ENOSPC, runtime::disk_full},
    {Call::rename, EACCES, runtime::path_file_access_error},
    {Call::rename, EXDEV, runtime::rename_across_disks},
};

// Whichever call fails, and at whichever step, the score file holds the old or the new content.
TEST_F(ReplaceFileTest, EveryFailureLeavesTheOldOrTheNewContent) {
  for (const FailureCase& c : failure_cases) {
    // The second call of a kind can fall after the rename, as the directory's fsync does. Where a
    // kind has no second call, nothing fails, and the new content with code 0 is accepted.
    for (int nth = 1; nth <= 2; ++nth) {
      // Both files are written afresh, since a pass that got as far as the rename has used up
      // scoretmp.
      write_file("wq.gs", old_content);
      write_file("scoretmp", new_content);
      fs_.fail(c.kind, nth, c.error);
      const int code = error_of([&] { channels_.replace_file("scoretmp", "wq.gs"); });
      const std::string score = read_file("wq.gs");
      EXPECT_TRUE(score == old_content || score == new_content);
      // Old content means the rename did not happen, so the new scores must still be whole in
      // scoretmp and the error must be reported; a code of 0 would fail here.
      if (score == old_content) {
        EXPECT_EQ(read_file("scoretmp"), new_content) << "the new scores stay in the temporary file";
        EXPECT_EQ(code, c.code) << static_cast<int>(c.kind) << " " << nth;
      } else if (code != 0) {
        EXPECT_EQ(code, c.code) << "a failure after the rename is still reported";
      }
      // A failure that was never reached would otherwise strike in the next pass.
      fs_.clear_failures();
    }
  }
}

struct SiblingCase {
  const char* name;
  const char* sibling;
};

// The last component starts after the last slash or backslash, or after the drive's colon when
// there is neither: "c:wq.gs" gives "c:scoretmp". What stands before it is kept as typed, forward
// slashes included.
const SiblingCase sibling_cases[] = {
    {"wq.gs", "scoretmp"},
    {"sub/wq.gs", "sub/scoretmp"},
    {"sub\\deeper\\wq.gs", "sub\\deeper\\scoretmp"},
    {"c:\\x\\wq.gs", "c:\\x\\scoretmp"},
    {"c:wq.gs", "c:scoretmp"},
    {"\\wq.gs", "\\scoretmp"},
};

TEST(SiblingName, KeepsTheDriveAndDirectoryAsTyped) {
  for (const SiblingCase& c : sibling_cases)
    EXPECT_EQ(files::sibling_name(c.name, "scoretmp"), c.sibling) << c.name;
}

}  // namespace
}  // namespace files_test
