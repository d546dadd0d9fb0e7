// Reading lines: the bytes of a file in, the lines and the end test out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/temp_directory.h"
#include "runtime/error.h"

namespace files_test {
namespace {

using files::Channels;

// Reads every line as the program does: test at_end, then read_line.
std::vector<std::string> read_all(Channels& channels, int channel) {
  // Stays empty when at_end is true at once. Without that test before each read, the last
  // read_line would raise input_past_end.
  std::vector<std::string> lines;
  while (!channels.at_end(channel)) lines.push_back(channels.read_line(channel));
  return lines;
}

// A file's exact bytes and the lines they must give; the label also names the test.
struct ByteCase {
  const char* label;
  std::string bytes;
  std::vector<std::string> lines;
};

// Longer than one 512-byte block, so a line must be joined from two reads. It stands before
// byte_cases because objects in one file are initialized in order and a row copies it.
const std::string line_600(600, 'x');

// CR ends a line and swallows an LF directly after it. LF ends a line too, unless a CR follows
// directly: then both bytes belong to the line, so "a\n\r\nb" gives "a\n\r" and "b". A NUL is
// dropped but still separates such pairs, and still counts as data for at_end. In the last row 511
// letters and the CR fill the first block, so the LF to swallow opens the second. Literals are
// split after \x1A where a hex digit follows, or the escape would take it in.
const ByteCase byte_cases[] = {
    {"empty file", "", {}},
    {"lone ctrl z", "\x1A", {}},
    {"ctrl z ends the data", "abc\r\n\x1A" "def", {"abc"}},
    {"no final line end", "abc", {"abc"}},
    {"cr alone ends a line", "a\rb\r\n", {"a", "b"}},
    {"cr cr lf", "a\r\r\n", {"a", ""}},
    {"lf alone ends a line", "a\nb\r\n", {"a", "b"}},
    {"line feeds only", "a\nb\nc\n", {"a", "b", "c"}},
    {"lf lf", "a\n\nb", {"a", "", "b"}},
    {"lf then ctrl z", "a\n\x1A", {"a"}},
    {"lf cr lf", "a\n\r\nb", {"a\n\r", "b"}},
    {"cr after lf belongs to the line", "a\n\rb\r", {"a\n\rb"}},
    {"second cr after lf ends the line", "a\n\r\rb", {"a\n\r", "b"}},
    {"nul dropped", std::string("a\0b\r\n", 5), {"ab"}},
    {"nul between lf and cr", std::string("a\n\0\rb", 5), {"a", "", "b"}},
    {"nul between cr and lf", std::string("a\r\0\nb", 5), {"a", "", "b"}},
    {"cr after a swallowed lf ends a line", "a\r\n\rb", {"a", "", "b"}},
    {"lone nul is an empty line", std::string("\0", 1), {""}},
    {"ctrl z mid line", "ab\x1A" "cd\r\n", {"ab"}},
    {"cr then ctrl z", "a\r\x1A\n", {"a"}},
    {"600-byte line", line_600 + "\r\n" + "end", {line_600, "end"}},
    {"crlf across a block boundary", std::string(511, 'y') + "\r\nz", {std::string(511, 'y'), "z"}},
};

class ReadLineTest : public TempDirectoryTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(ReadLineTest, LinesAndEnd) {
  const ByteCase& c = GetParam();
  write_file("in", c.bytes);
  Channels channels;
  channels.open_input("in", 1);
  EXPECT_EQ(read_all(channels, 1), c.lines);
  EXPECT_TRUE(channels.at_end(1));
  // Reading past the end must raise without disturbing the end flag, which is why at_end is asked
  // on both sides of it.
  EXPECT_EQ(error_of([&] { channels.read_line(1); }), runtime::input_past_end);
  EXPECT_TRUE(channels.at_end(1)) << "the end flag stays set";
}

// Google Test allows only letters, digits and underscores in these names and no duplicates, so
// labels must stay distinct after test_name.
INSTANTIATE_TEST_SUITE_P(Bytes, ReadLineTest, ::testing::ValuesIn(byte_cases),
                         [](const auto& param_info) { return test_name(param_info.param.label); });

class ReadLimitsTest : public TempDirectoryTest {};

TEST_F(ReadLimitsTest, LineUpToTheTextLimitReadsWholeBeyondItRaises5) {
  // The line end is not counted: 32767 characters fit although the file has two bytes more.
  write_file("max", std::string(32767, 'm') + "\r\n");
  write_file("over", std::string(32768, 'o') + "\r\n");
  Channels channels;
  channels.open_input("max", 1);
  EXPECT_EQ(channels.read_line(1).size(), 32767u);
  channels.open_input("over", 2);
  EXPECT_EQ(error_of([&] { channels.read_line(2); }), runtime::illegal_function_call);
}

TEST_F(ReadLimitsTest, ReadsInBlocksOf512AndNeverPastCtrlZ) {
  // The 1Ah is the last byte of the second block: the third block is never fetched.
  std::string bytes = std::string(1000, 'a') + "\r\n" + std::string(21, 'b') + "\x1A";
  // 1000 + 2 + 21 + 1 = 1024 bytes come before these, exactly two blocks.
  bytes += std::string(2000, 'c');
  write_file("in", bytes);
  FaultFileSystem fs;
  Channels channels(fs);
  channels.open_input("in", 1);
  // The second line is the run of b, ended by the mark alone.
  EXPECT_EQ(read_all(channels, 1).size(), 2u);
  EXPECT_TRUE(channels.at_end(1));
  EXPECT_EQ(fs.calls(Call::read), 2);
}

struct MarkCase {
  const char* label;
  std::string bytes;
  bool data_after;
};

// More than a block of marks, so the "z" in the last row stands at offset 602, outside the first
// 512 bytes.
const std::string block_of_marks(600, '\x1A');

// Whether a file's bytes go on past the 1Ah at which reading stopped; a trailing run of 1Ah
// does not count, and the look goes past the block the mark stands in.
const MarkCase mark_cases[] = {
    {"no mark", "abc\r\n", false},
    {"empty file", "", false},
    {"trailing mark", "abc\r\n\x1A", false},
    {"trailing marks over two blocks", "abc\r\n" + block_of_marks, false},
    {"text after the mark", "abc\r\n\x1A" "def", true},
    {"mark in a line", "ab\x1A" "cd\r\n", true},
    {"byte in the next block", "a\x1A" + block_of_marks + "z", true},
};

TEST_F(ReadLimitsTest, DataAfterTheEndMark) {
  for (const MarkCase& c : mark_cases) {
    write_file("in", c.bytes);
    Channels channels;
    channels.open_input("in", 1);
    // Only brings the channel to its end, where the question about later data makes sense; the
    // lines do not matter.
    read_all(channels, 1);
    EXPECT_EQ(channels.data_after_end_mark(1), c.data_after) << c.label;
    // Looking past the mark must not make the channel readable again.
    EXPECT_TRUE(channels.at_end(1)) << c.label;
  }
}

TEST_F(ReadLimitsTest, FailedReadRaisesAndLeavesTheChannelOpen) {
  write_file("in", "abc\r\n");
  FaultFileSystem fs;
  Channels channels(fs);
  channels.open_input("in", 1);
  fs.fail(Call::read, 1, EIO);
  EXPECT_EQ(error_of([&] { channels.at_end(1); }), runtime::device_io_error);
  // The 1 counts from this call on, as a read has already failed above. This time read_line meets
  // the failure itself.
  fs.fail(Call::read, 1, EACCES);
  EXPECT_EQ(error_of([&] { channels.read_line(1); }), runtime::path_file_access_error);
  // Neither failure lost any data: the next read still gives the whole line.
  EXPECT_EQ(channels.read_line(1), "abc");
}

}  // namespace
}  // namespace files_test
