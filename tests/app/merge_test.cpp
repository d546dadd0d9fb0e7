// Adding a score: the merge's result, byte for byte, and the entry it marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/fault_file_system.h"
#include "program_fixture.h"

namespace app_test {
namespace {

// Runs the whole program in-process on a score file in a temporary directory and checks what
// adding a score does to the bytes. The keys pass the help screen, name the file, give the score
// and quit, and all are queued before run() starts. The parameterized test also checks the marked
// line and the on-screen marker; the last test checks the sizes of the blocks written.
constexpr std::string_view header = "Wobble Quest (filename:wq.gs)\r\n=====================\r\n";

struct MergeCase {
  const char* name;
  std::string before;
  const char* score;
  std::string after;
  std::size_t marked;
};

class MergeTest : public ProgramTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, FileAfterTheMerge) {
  const MergeCase& c = GetParam();
  write_file("wq.gs", c.before);
  keys.type(" ");
  answer("wq");
  answer(c.score);
  keys.type("q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(read_file("wq.gs"), c.after);
  EXPECT_EQ(program->state().new_score_line, c.marked);
  EXPECT_FALSE(exists("scoretmp"));
  const int markers = appearances(" <-- score just entered");
  EXPECT_EQ(markers, c.marked == 0 ? 0 : 1);
}

std::string h(std::string_view rest) { return std::string(header) + std::string(rest); }

// The new score goes before the first line not above it, even in an unsorted file, and the closing
// 1 must be there to stop at. The two fraction cases differ by rounding: 1.1 in single precision
// lies just above 1.1 and goes before its tie, 1.3 just below and goes after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    testing::Values(
        MergeCase{"NewFile", h("1\r\n"), "250", h(" 250 \r\n1\r\n"), 3},
        MergeCase{"Between", h(" 800 \r\n 500 \r\n1\r\n"), "600", h(" 800 \r\n 600 \r\n 500 \r\n1\r\n"), 4},
        MergeCase{"TieGoesFirst", h(" 800 \r\n 500 \r\n1\r\n"), "800", h(" 800 \r\n 800 \r\n 500 \r\n1\r\n"), 3},
        MergeCase{"OneBeforeSentinel", h(" 800 \r\n1\r\n"), "1", h(" 800 \r\n 1 \r\n1\r\n"), 4},
        MergeCase{"Half", h(" 800 \r\n1\r\n"), "0.5", h(" 800 \r\n1\r\n"), 0},
        MergeCase{"Zero", h(" 800 \r\n1\r\n"), "0", h(" 800 \r\n1\r\n"), 0},
        MergeCase{"Negative", h(" 800 \r\n1\r\n"), "-7", h(" 800 \r\n1\r\n"), 0},
        MergeCase{"Word", h(" 800 \r\n1\r\n"), "many", h(" 800 \r\n1\r\n"), 0},
        MergeCase{"HeaderOnly", "Wobble Quest (filename:wq.gs)\r\n", "500",
                  "Wobble Quest (filename:wq.gs)\r\n\r\n", 0},
        MergeCase{"NoSentinel", h(" 800 \r\n 700 \r\n"), "600", h(" 800 \r\n 700 \r\n"), 0},
        MergeCase{"OutOfOrder", h(" 500 \r\n 800 \r\n1\r\n"), "600", h(" 600 \r\n 500 \r\n 800 \r\n1\r\n"), 3},
        MergeCase{"SevenDigitForm", h("1\r\n"), "12345678", h(" 1.234568E+07 \r\n1\r\n"), 3},
        MergeCase{"FractionRoundsUp", h(" 1.1 \r\n1\r\n"), "1.1", h(" 1.1 \r\n 1.1 \r\n1\r\n"), 3},
        MergeCase{"LineFeedsOnly", "Wobble Quest (filename:wq.gs)\n=====================\n 800 \n1\n",
                  "600", h(" 800 \r\n 600 \r\n1\r\n"), 4},
        MergeCase{"TrailingEndMark", h(" 800 \r\n1\r\n\x1A"), "600", h(" 800 \r\n 600 \r\n1\r\n"), 4},
        MergeCase{"FractionRoundsDown", h(" 1.3 \r\n1\r\n"), "1.3", h(" 1.3 \r\n 1.3 \r\n1\r\n"), 4}),
    [](const testing::TestParamInfo<MergeCase>& param_info) { return std::string(param_info.param.name); });

// The merged file goes out in 512-byte blocks and once more at closing, however its lines lie.
TEST_F(ProgramTest, TheMergedFileGoesOutIn512ByteBlocks) {
  std::string before(header);
  for (int i = 0; i < 400; ++i) {
    before += ' ';
    before += std::to_string(4000 - 10 * i);
    // Every fiftieth line ends in a bare line feed without the blank, so " 2000\n" must come out
    // as " 2000\r\n".
    before += i % 50 == 0 ? "\n" : " \r\n";
  }
  before += "1\r\n";
  write_file("wq.gs", before);
  files_test::FaultFileSystem fs;
  redirected = true;  // a listing without pages
  keys.type(" ");
  answer("wq");
  answer("2005");
  keys.type("q");
  EXPECT_EQ(run(fs), 0);
  const std::string after = read_file("wq.gs");
  EXPECT_NE(after.find(" 2010 \r\n 2005 \r\n 2000\r\n"), std::string::npos);
  // The result is a little over 3072 bytes, so six full blocks and a short last one are expected.
  std::vector<std::size_t> blocks(after.size() / 512, 512);
  if (after.size() % 512 != 0) blocks.push_back(after.size() % 512);
  EXPECT_EQ(fs.written_blocks(), blocks);
}

}  // namespace
}  // namespace app_test
