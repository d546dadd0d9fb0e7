// Writing lines: the exact bytes, the 512-byte blocks and the failures of writing out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/channels.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using files::Channels;
using files::Item;

// Checks what Channels puts into a file, both the bytes of a line and the sizes of the writes. A
// table of lines is written, closed and read back; the block tests put a FaultFileSystem under the
// channels, which records the size of the writes and can make a chosen call fail or fall short.
// Output stays in a buffer until more than 512 bytes have come or the channel closes, so a test
// that wants the whole file closes the channels first.
struct LineCase {
  const char* label;
  std::vector<Item> items;
  std::string bytes;
};

// A number takes a space after it and, when not negative, one before it: 12345 becomes " 12345 ",
// while -1.5 has its minus sign there. Text gets no spaces, so the gap in "-1.5 x" is the number's
// own.
const LineCase line_cases[] = {
    {"score", {12345.0f}, "\x20\x31\x32\x33\x34\x35\x20\x0D\x0A"},
    {"text one", {std::string_view("1")}, "\x31\x0D\x0A"},
    {"empty text", {std::string_view("")}, "\x0D\x0A"},
    {"negative number then text", {-1.5f, std::string_view("x")}, "-1.5 x\r\n"},
    {"header line of four texts",
     {std::string_view("Game"), std::string_view(" (filename:"), std::string_view("wq.gs"),
      std::string_view(")")},
     "Game (filename:wq.gs)\r\n"},
    {"control bytes unchanged", {std::string_view("\x1A\r\n")}, "\x1A\r\n\r\n"},
};

class WriteLineBytesTest : public TempDirectoryTest, public ::testing::WithParamInterface<LineCase> {};

// write_line takes an initializer list; the table's items are passed one line at a time.
void write_items(Channels& channels, int channel, const std::vector<Item>& items) {
  // The length of an initializer list is fixed where it is written, so a table row with a new
  // number of items needs its own case here.
  switch (items.size()) {
    case 1: channels.write_line(channel, {items[0]}); break;
    case 2: channels.write_line(channel, {items[0], items[1]}); break;
    case 4: channels.write_line(channel, {items[0], items[1], items[2], items[3]}); break;
    default: FAIL() << "no form for " << items.size() << " items";
  }
}

TEST_P(WriteLineBytesTest, ExactBytesAndNothingAfter) {
  Channels channels;
  open_for_writing(channels, "out", 1);
  write_items(channels, 1, GetParam().items);
  // A line this short is still in the buffer; closing writes it out before the file is read.
  channels.close_all();
  EXPECT_EQ(read_file("out"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Lines, WriteLineBytesTest, ::testing::ValuesIn(line_cases),
                         [](const auto& param_info) { return test_name(param_info.param.label); });

class WriteBlocksTest : public TempDirectoryTest {
 protected:
  // Writes `count` lines of 98 letters and CR LF (100 bytes each) to channel 1.
  void write_lines(int count) {
    const std::string text(98, 'w');
    for (int i = 0; i < count; ++i) channels_.write_line(1, {text});
  }

  // Must stand before channels_, which is built on it and destroyed before it.
  FaultFileSystem fs_;
  Channels channels_{fs_};
};

TEST_F(WriteBlocksTest, OutputGoesOutIn512ByteBlocksAndOnceAtClosing) {
  open_for_writing(channels_, "out", 1);
  write_lines(13);
  // 13 lines make 1300 bytes: two blocks of 512 go out during the writing, and the last 276 wait
  // for the closing.
  EXPECT_EQ(fs_.written_blocks(), (std::vector<std::size_t>{512, 512}));
  channels_.close_all();
  EXPECT_EQ(fs_.written_blocks(), (std::vector<std::size_t>{512, 512, 276}));
  EXPECT_EQ(read_file("out").size(), 1300u);
}

// Bytes written as they stand, in pieces of every size, go out in the same blocks as the same
// lines written one by one.
TEST_F(WriteBlocksTest, BytesAsTheyStandGoOutInTheBlocksOfTheSameLines) {
  std::string lines;
  // The lines have 0 to 22 letters, 1884 bytes in all with their CR LF, so block ends fall at
  // uneven places within the lines.
  for (int i = 0; i < 150; ++i) lines += std::string(static_cast<std::size_t>(i % 23), 'b') + "\r\n";
  open_for_writing(channels_, "lines", 1);
  for (std::size_t begin = 0, end; begin < lines.size(); begin = end + 2) {
    end = lines.find("\r\n", begin);
    // The text is passed without its CR LF, which write_line adds itself.
    channels_.write_line(1, {std::string_view(lines).substr(begin, end - begin)});
  }
  channels_.close_all();
  const std::vector<std::size_t> line_blocks = fs_.written_blocks();
  // Sizes far below, just around and well above a block; a piece of 1500 fills more than two
  // blocks in one call.
  for (const std::size_t piece : {1u, 7u, 511u, 512u, 513u, 1500u}) {
    // A new file system for each size, so that its record of blocks starts empty.
    FaultFileSystem fs;
    Channels channels{fs};
    open_for_writing(channels, "bytes", 1);
    for (std::size_t at = 0; at < lines.size(); at += piece) {
      channels.write_bytes(1, std::string_view(lines).substr(at, piece));
    }
    channels.close_all();
    EXPECT_EQ(fs.written_blocks(), line_blocks) << "pieces of " << piece;
    EXPECT_EQ(read_file("bytes"), lines) << "pieces of " << piece;
  }
}

TEST_F(WriteBlocksTest, AFullBufferWaitsForTheNextByte) {
  open_for_writing(channels_, "out", 1);
  // 510 letters and CR LF are exactly 512 bytes: the buffer is full, but only a 513th byte or the
  // closing sends it out.
  channels_.write_line(1, {std::string(510, 'f')});
  EXPECT_TRUE(fs_.written_blocks().empty());
  channels_.close_all();
  EXPECT_EQ(fs_.written_blocks(), (std::vector<std::size_t>{512}));
}

TEST_F(WriteBlocksTest, DiskFullOnTheThirdBlockClosesAndFreesTheChannel) {
  open_for_writing(channels_, "out", 1);
  fs_.fail(Call::write, 3, ENOSPC);
  EXPECT_EQ(error_of([&] { write_lines(20); }), runtime::disk_full);
  EXPECT_FALSE(channels_.is_open(1));
  EXPECT_EQ(read_file("out").size(), 1024u) << "the third block is lost";
  EXPECT_EQ(error_of([&] { channels_.close_all(); }), 0);
  open_for_writing(channels_, "other", 1);  // the channel is free again
}

TEST_F(WriteBlocksTest, AShortWriteIsADiskFull) {
  open_for_writing(channels_, "out", 1);
  // The first write takes only 100 of its 512 bytes. That counts as a full disk even though the
  // call itself reports no error, and the 100 bytes stay in the file.
  fs_.short_write(1, 100);
  EXPECT_EQ(error_of([&] { write_lines(6); }), runtime::disk_full);
  EXPECT_FALSE(channels_.is_open(1));
  EXPECT_EQ(read_file("out").size(), 100u);
}

TEST_F(WriteBlocksTest, RefusedWriteLosesTheBlockAndKeepsTheChannel) {
  open_for_writing(channels_, "out", 1);
  // Unlike a full disk, a refused write leaves the channel open for further lines.
  fs_.fail(Call::write, 1, EACCES);
  EXPECT_EQ(error_of([&] { write_lines(6); }), runtime::path_file_access_error);
  EXPECT_TRUE(channels_.is_open(1));
  channels_.write_line(1, {std::string_view("after")});
  channels_.close_all();
  // Line 6 was abandoned at its 13th byte (the 513th of the file); the first block is lost.
  EXPECT_EQ(read_file("out"), "after\r\n");
}

TEST_F(WriteBlocksTest, IoErrorOnWriteIs57) {
  open_for_writing(channels_, "out", 1);
  fs_.fail(Call::write, 1, EIO);
  EXPECT_EQ(error_of([&] { write_lines(6); }), runtime::device_io_error);
  EXPECT_TRUE(channels_.is_open(1));
}

TEST_F(WriteBlocksTest, CloseFailureFreesThatChannelAndLeavesLaterOnesOpen) {
  open_for_writing(channels_, "one", 1);
  open_for_writing(channels_, "two", 2);
  channels_.write_line(1, {std::string_view("1")});
  // The buffered line is written before the close that fails, so file "one" is complete. close_all
  // stops at that error, which is why channel 2 needs a second call.
  fs_.fail(Call::close, 1, EIO);
  EXPECT_EQ(error_of([&] { channels_.close_all(); }), runtime::device_io_error);
  EXPECT_FALSE(channels_.is_open(1));
  EXPECT_TRUE(channels_.is_open(2));
  channels_.close_all();
  EXPECT_FALSE(channels_.is_open(2));
  EXPECT_EQ(read_file("one"), "1\r\n");
}

TEST_F(WriteBlocksTest, DiskFullAtClosingFreesTheChannel) {
  open_for_writing(channels_, "out", 1);
  channels_.write_line(1, {std::string_view("x")});
  // Three bytes fill no block, so the first write happens within close_all and the error comes out
  // there.
  fs_.fail(Call::write, 1, ENOSPC);
  EXPECT_EQ(error_of([&] { channels_.close_all(); }), runtime::disk_full);
  EXPECT_FALSE(channels_.is_open(1));
}

}  // namespace
}  // namespace files_test
