// The line table: the entries it holds are the lines read_line gives, however they lie in the
// file's blocks, and a file that grows while it is read loses no line.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "app/line_table.h"
#include "files/channels.h"
#include "files/temp_directory.h"

namespace app_test {
namespace {

using files::Channels;

class LineTableTest : public files_test::TempDirectoryTest {
 protected:
  // The lines of the file `name` as read_line gives them.
  static std::vector<std::string> lines_of(const std::string& name) {
    Channels channels;
    channels.open_input(name, 1);
    std::vector<std::string> lines;
    while (!channels.at_end(1)) lines.push_back(channels.read_line(1));
    return lines;
  }

  // The lines left on `channels`' channel 1 into `table` from entry `next` on, as the program
  // reads them.
  static void read_rest(app::LineTable& table, Channels& channels, std::size_t next) {
    while (!channels.at_end(1)) {
      table.read_entry(next, channels, 1);
      next = table.take_plain_entries(channels, 1) + 1;
    }
  }

  // The entries of `table`, 1 on.
  static std::vector<std::string> entries_of(const app::LineTable& table) {
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= table.size(); ++i) entries.emplace_back(table.line(i));
    return entries;
  }
};

// A score line as the merge writes it, built a piece at a time (GCC 12 warns falsely of an
// overlap in "x" + std::to_string(...) when optimising).
std::string score_line(int score) {
  std::string line(1, ' ');
  line += std::to_string(score);
  line += " \r\n";
  return line;
}

// Plain score lines, then lines that cross block ends at every offset, a line of control bytes
// that read_line keeps, lines that end in a line feed alone, hold a NUL or pass a block, and a
// last line without its line end.
std::string mixed_file() {
  std::string bytes = "Wobble Quest (filename:wq.gs)\r\n=====================\r\n";
  for (int i = 0; i < 300; ++i) bytes += score_line(1000 * (300 - i));
  for (std::size_t length = 1; length < 40; ++length) {
    bytes += std::string(length, static_cast<char>('a' + length % 26)) + "\r\n";
  }
  bytes += "tab\there, escape \x1B[0m, delete \x7F and \xB0\xFF kept\r\n";
  bytes += "lf only\nnext\n";
  bytes += std::string("nul\0inside\r\n", 12);
  bytes += "a\n\rkept\r\n";
  bytes += std::string(700, 'w') + "\r\n";
  bytes += "1";
  return bytes;
}

TEST_F(LineTableTest, EntriesAreTheLinesReadLineGivesAlsoOnASecondRead) {
  write_file("wq.gs", mixed_file());
  const std::vector<std::string> expected = lines_of("wq.gs");
  app::LineTable table;
  for (int round = 0; round < 2; ++round) {
    Channels channels;
    channels.open_input("wq.gs", 1);
    table.clear();
    read_rest(table, channels, 1);
    EXPECT_EQ(entries_of(table), expected) << "round " << round;
  }
}

// A cursor gives the entries from where it starts in turn, the same as line(i); one made past the
// last entry, or on a table of the header alone, has none to give and reads nothing.
TEST_F(LineTableTest, ACursorGivesTheEntriesInTurn) {
  write_file("wq.gs", mixed_file());
  app::LineTable table;
  Channels channels;
  channels.open_input("wq.gs", 1);
  read_rest(table, channels, 1);
  for (const std::size_t first : {std::size_t{2}, std::size_t{3}, std::size_t{200}, table.size()}) {
    app::LineTable::Cursor cursor = table.entries_from(first);
    for (std::size_t i = first; i <= table.size(); ++i) {
      ASSERT_EQ(cursor.next(), table.line(i)) << "from " << first << ", entry " << i;
    }
  }
  table.entries_from(table.size() + 1);
  table.entries_from(table.size() + 5);

  write_file("header.gs", "Game (filename:header.gs)\r\n");
  Channels header_only;
  header_only.open_input("header.gs", 1);
  table.clear();
  read_rest(table, header_only, 1);
  ASSERT_EQ(table.size(), 1u);
  table.entries_from(3);
}

// The block is looked at 64 bytes at a time: a first line of every length up to past two such
// spans puts the line ends of the short lines after it at every place in them, the CR LF split
// between two spans included.
TEST_F(LineTableTest, LineEndsAtEveryPlaceOfTheBlock) {
  app::LineTable table;
  for (std::size_t first = 0; first <= 140; ++first) {
    std::string bytes = "Game (filename:wq.gs)\r\n" + std::string(first, 'x') + "\r\n";
    for (int i = 0; i < 120; ++i) bytes += score_line(i % 7);
    write_file("wq.gs", bytes);
    Channels channels;
    channels.open_input("wq.gs", 1);
    table.clear();
    read_rest(table, channels, 1);
    ASSERT_EQ(entries_of(table), lines_of("wq.gs")) << "a first line of " << first;
  }
}

// Lines that end in a line feed alone are held with CR LF: they take more than the file's size.
TEST_F(LineTableTest, LinesEndingInALineFeedAloneLoseNothing) {
  std::string bytes = "Game (filename:wq.gs)\n=====\n";
  for (int i = 0; i < 5000; ++i) bytes += std::to_string(i % 10) + "\n";
  write_file("wq.gs", bytes);
  app::LineTable table;
  Channels channels;
  channels.open_input("wq.gs", 1);
  read_rest(table, channels, 1);
  EXPECT_EQ(entries_of(table), lines_of("wq.gs"));
  EXPECT_EQ(table.run(3, 5), "0\r\n1\r\n2\r\n");
}

TEST_F(LineTableTest, AFileThatGrowsWhileItIsReadLosesNoLine) {
  write_file("wq.gs", "Game (filename:wq.gs)\r\n=====================\r\n 5 \r\n");
  app::LineTable table;
  Channels channels;
  channels.open_input("wq.gs", 1);
  table.read_entry(1, channels, 1);
  table.read_entry(2, channels, 1);  // the size of the file is taken here
  std::string more;
  for (int i = 0; i < 2000; ++i) more += score_line(i);
  std::ofstream(directory_ + "/wq.gs", std::ios::binary | std::ios::app) << more;
  read_rest(table, channels, 3);
  EXPECT_EQ(entries_of(table), lines_of("wq.gs"));
  ASSERT_EQ(table.size(), 2003u);
}

}  // namespace
}  // namespace app_test
