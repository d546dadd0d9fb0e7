// Failures of opening and of using channels, produced for real, with the channel state after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>


#include "files/channels.h"
#include "files/error_map.h"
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
  int code;
};

const OpenCase open_cases[] = {
    {"missing", runtime::file_not_found},
    {"nodir\\x", runtime::path_not_found},
    {"file\\x", runtime::path_not_found},
    {"dir", runtime::path_file_access_error},
    {"fifo", runtime::path_file_access_error},
    {"dangling", runtime::file_not_found},
    {"loop", runtime::path_file_access_error},
    {"link", 0},
    {"locked", 0},
    {"", runtime::bad_file_name_or_number},
    {"*.gs", runtime::bad_file_name},
    {"x?", runtime::bad_file_name},
    {"two.points.gs", runtime::bad_file_name},
    {"a:x", runtime::device_unavailable},
};

// Also what is not a regular file: a FIFO fails at once instead of waiting for a writer.
TEST_F(OpenFailuresTest, EachName) {
  ASSERT_EQ(mkfifo("fifo", 0666), 0);
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);
  ASSERT_EQ(symlink("loop", "loop"), 0);
  ASSERT_EQ(symlink("file", "link"), 0);
  for (const OpenCase& c : open_cases) {
    EXPECT_EQ(error_of([&] { channels_.open_input(c.name, 1); }), c.code) << c.name;
    EXPECT_EQ(channels_.is_open(1), c.code == 0) << c.name;
    channels_.close_all();
  }
}

TEST_F(OpenFailuresTest, AFailedOpenLeavesTheChannelFree) {
  EXPECT_EQ(error_of([&] { channels_.open_input("missing", 1); }), runtime::file_not_found);
  channels_.open_input("file", 1);
  EXPECT_EQ(channels_.read_line(1), "content");
}

TEST_F(OpenFailuresTest, ChannelNumbers) {
  for (int channel : {0, -1, 256})
    EXPECT_EQ(error_of([&] { channels_.open_input("file", channel); }),
              runtime::bad_file_name_or_number)
        << channel;
  channels_.open_input("file", 255);
  EXPECT_EQ(error_of([&] { channels_.open_input("file", 255); }), runtime::file_already_open);
  EXPECT_EQ(error_of([&] { open_for_writing(channels_, "other", 255); }),
            runtime::file_already_open);
  channels_.open_input("file", 1);  // a file may be open for input twice
}

TEST_F(OpenFailuresTest, AFileOpenOnAnotherChannelCannotBeOpenedForOutput) {
  channels_.open_input("file", 3);
  EXPECT_EQ(error_of([&] { open_for_writing(channels_, "file", 2); }), runtime::file_already_open);
  EXPECT_FALSE(channels_.is_open(2));
}

// Failures Linux gives only under load or on odd file systems, made through the seam: each is
// the opening's error, and the channel stays free.
TEST_F(OpenFailuresTest, FailuresOfTheOpenCall) {
  for (const int error : {EMFILE, ENFILE, EACCES, EWOULDBLOCK, EIO}) {
    fs_.fail(Call::openat, 1, error);
    EXPECT_EQ(error_of([&] { channels_.open_input("file", 1); }),
              files::error_code(files::Operation::open_input, error))
        << error;
    EXPECT_FALSE(channels_.is_open(1));
  }
  fs_.fail(Call::set_status_flags, 1, EIO);
  EXPECT_EQ(error_of([&] { channels_.open_input("file", 1); }), runtime::path_file_access_error);
  EXPECT_FALSE(channels_.is_open(1));
  channels_.open_input("file", 1);
}

// Names are taken from the current directory without ever asking for its absolute path, which
// a directory this deep does not have within PATH_MAX.
TEST_F(OpenFailuresTest, ADirectoryDeeperThanPathMax) {
  const std::string component(100, 'd');
  for (int depth = 0; depth < 45; ++depth) {
    ASSERT_EQ(mkdir(component.c_str(), 0777), 0);
    ASSERT_EQ(chdir(component.c_str()), 0);
  }
  write_file("deep", "found\r\n");
  channels_.open_input("DEEP", 1);
  EXPECT_EQ(channels_.read_line(1), "found");
  channels_.close_all();
  channels_.open_input("..\\" + component + "\\deep", 1);
  EXPECT_EQ(channels_.read_line(1), "found");
  channels_.close_all();
  // Taken down step by step: a path this long cannot be removed whole.
  ASSERT_EQ(unlink("deep"), 0);
  for (int depth = 0; depth < 45; ++depth) {
    ASSERT_EQ(chdir(".."), 0);
    ASSERT_EQ(rmdir(component.c_str()), 0);
  }
}

TEST_F(OpenFailuresTest, OperationsOnTheWrongChannel) {
  channels_.open_input("file", 1);
  open_for_writing(channels_, "out", 2);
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
