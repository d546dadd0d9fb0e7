// Failures of opening and of using channels, produced for real, with the channel state after.
#include <gtest/gtest.h>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using files::Channels;

class OpenFailuresTest : public TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    write_file("file", "content\r\n");
    write_file("locked", "kept\r\n");
    make_read_only("locked");
    make_directory("dir");
  }

  FaultFileSystem fs_;
  Channels channels_{fs_};
};

struct OpenCase {
  const char* name;
  int input_code;
  int output_code;
};

const OpenCase open_cases[] = {
    {"missing", runtime::file_not_found, 0},
    {"nodir\\x", runtime::path_not_found, runtime::path_not_found},
    {"file\\x", runtime::path_not_found, runtime::path_not_found},
    {"dir", runtime::path_file_access_error, runtime::path_file_access_error},
    {"locked", 0, runtime::path_file_access_error},
    {"", runtime::bad_file_name_or_number, runtime::bad_file_name_or_number},
    {"*.gs", runtime::bad_file_name, runtime::bad_file_name},
    {"x?", runtime::bad_file_name, runtime::bad_file_name},
    {"two.points.gs", runtime::bad_file_name, runtime::bad_file_name},
    {"a:x", runtime::device_unavailable, runtime::device_unavailable},
};

TEST_F(OpenFailuresTest, EachNameOpenedEachWay) {
  for (const OpenCase& c : open_cases) {
    EXPECT_EQ(error_of([&] { channels_.open_input(c.name, 1); }), c.input_code) << c.name;
    EXPECT_EQ(channels_.is_open(1), c.input_code == 0) << c.name;
    channels_.close_all();
    EXPECT_EQ(error_of([&] { channels_.open_output(c.name, 1); }), c.output_code) << c.name;
    EXPECT_EQ(channels_.is_open(1), c.output_code == 0) << c.name;
    channels_.close_all();
  }
  EXPECT_EQ(read_file("locked"), "kept\r\n") << "a read-only file is never emptied";
}

TEST_F(OpenFailuresTest, AFailedOpenLeavesTheChannelFree) {
  EXPECT_EQ(error_of([&] { channels_.open_input("missing", 1); }), runtime::file_not_found);
  channels_.open_output("missing", 1);
  channels_.write_line(1, {std::string_view("made")});
  channels_.close_all();
  EXPECT_EQ(read_file("missing"), "made\r\n");
}

TEST_F(OpenFailuresTest, ChannelNumbers) {
  for (int channel : {0, -1, 256})
    EXPECT_EQ(error_of([&] { channels_.open_input("file", channel); }),
              runtime::bad_file_name_or_number)
        << channel;
  channels_.open_input("file", 255);
  EXPECT_EQ(error_of([&] { channels_.open_input("file", 255); }), runtime::file_already_open);
  EXPECT_EQ(error_of([&] { channels_.open_output("other", 255); }), runtime::file_already_open);
  channels_.open_input("file", 1);  // a file may be open for input twice
}

TEST_F(OpenFailuresTest, AFileOpenOnAnotherChannelCannotBeOpenedForOutput) {
  channels_.open_output("new", 1);
  EXPECT_EQ(error_of([&] { channels_.open_output("NEW", 2); }), runtime::file_already_open);
  channels_.open_input("file", 3);
  EXPECT_EQ(error_of([&] { channels_.open_output("file", 2); }), runtime::file_already_open);
  EXPECT_FALSE(channels_.is_open(2));
}

TEST_F(OpenFailuresTest, CreateNewNeverTouchesAnExistingFile) {
  EXPECT_EQ(error_of([&] { channels_.open_output("FILE", 1, true); }),
            runtime::file_already_exists);
  EXPECT_FALSE(channels_.is_open(1));
  EXPECT_EQ(read_file("file"), "content\r\n");
  // Created between the check and the open: O_EXCL still refuses it.
  fs_.fail(Call::open, 1, EEXIST);
  EXPECT_EQ(error_of([&] { channels_.open_output("fresh", 1, true); }),
            runtime::file_already_exists);
  channels_.open_output("fresh", 1, true);
  channels_.close_all();
  EXPECT_TRUE(exists("fresh"));
}

struct SeamCase {
  int error;
  int input_code;
  int output_code;
};

// Failures Linux gives only under load or on odd file systems, made through the seam.
const SeamCase seam_cases[] = {
    {EMFILE, runtime::file_not_found, runtime::too_many_files},
    {ENFILE, runtime::file_not_found, runtime::too_many_files},
    {ENOSPC, runtime::file_not_found, runtime::too_many_files},
    {EACCES, runtime::path_file_access_error, runtime::path_file_access_error},
    {EWOULDBLOCK, runtime::permission_denied, runtime::permission_denied},
    {EIO, runtime::device_io_error, runtime::device_io_error},
};

TEST_F(OpenFailuresTest, FailuresOfTheOpenCall) {
  for (const SeamCase& c : seam_cases) {
    fs_.fail(Call::open, 1, c.error);
    EXPECT_EQ(error_of([&] { channels_.open_input("file", 1); }), c.input_code) << c.error;
    fs_.fail(Call::open, 1, c.error);
    EXPECT_EQ(error_of([&] { channels_.open_output("new", 1); }), c.output_code) << c.error;
    EXPECT_FALSE(channels_.is_open(1));
  }
}

TEST_F(OpenFailuresTest, WithoutACurrentDirectoryOnlyNamesFromTheRootWork) {
  fs_.fail(Call::getcwd, 1, ENOENT);
  EXPECT_EQ(error_of([&] { channels_.open_input("file", 1); }), runtime::device_unavailable);
  fs_.fail(Call::getcwd, 1, ENOENT);
  channels_.open_input("C:" + directory_ + "/FILE", 1);
  EXPECT_EQ(channels_.read_line(1), "content");
}

TEST_F(OpenFailuresTest, OperationsOnTheWrongChannel) {
  channels_.open_input("file", 1);
  channels_.open_output("out", 2);
  for (int channel : {0, 3, 256}) {
    EXPECT_EQ(error_of([&] { channels_.at_end(channel); }), runtime::bad_file_name_or_number);
    EXPECT_EQ(error_of([&] { channels_.read_line(channel); }), runtime::bad_file_name_or_number);
    EXPECT_EQ(error_of([&] { channels_.write_line(channel, {std::string_view("x")}); }),
              runtime::bad_file_name_or_number);
  }
  EXPECT_EQ(error_of([&] { channels_.write_line(1, {std::string_view("x")}); }),
            runtime::bad_file_mode);
  EXPECT_EQ(error_of([&] { channels_.at_end(2); }), runtime::bad_file_mode);
  EXPECT_EQ(error_of([&] { channels_.read_line(2); }), runtime::input_past_end);
  EXPECT_EQ(channels_.read_line(1), "content");
  channels_.close_all();
  EXPECT_EQ(read_file("out"), "");
  EXPECT_EQ(error_of([&] { channels_.close_all(); }), 0);
}

}  // namespace
}  // namespace files_test
