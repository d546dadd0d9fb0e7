// The listing: the shortened header, entries, the marker and paging.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"

namespace app_test {
namespace {

// A score file with `count` scores from 1000 down.
std::string file_of(int count) {
  std::string bytes = "Wobble Quest (filename:wq.gs)\r\n=====================\r\n";
  // Entry n holds 1001 - n, so a row's score tells which entry it shows: entry 17 is 984.
  for (int i = 0; i < count; ++i) {
    bytes += ' ';
    bytes += std::to_string(1000 - i);
    bytes += " \r\n";
  }
  return bytes + "1\r\n";
}

class ListingTest : public ProgramTest {
 protected:
  // Lists wq.gs through an empty score answer, pressing a key at every page.
  void list(int pages) {
    keys.type(" ");
    answer("wq");
    answer("");
    for (int i = 0; i < pages; ++i) keys.type("x");
    keys.type("q");
    ASSERT_EQ(run(), 0);
    // `pages` must match the paging prompts: with one too few, q answers a paging prompt and no
    // key is left for the end prompt.
    ASSERT_FALSE(exhausted);
  }
};

// The header and the line below it take two rows, so entry n is at index n + 1 and the 17th at 18.
TEST_F(ListingTest, SeventeenScoresFitOnePage) {
  write_file("wq.gs", file_of(17));
  list(0);
  // The end prompt begins with the same words, so the count has to take whole rows, which `true`
  // asks for.
  EXPECT_EQ(appearances("Press ENTER to continue", true), 0) << "no paging prompt";
  const auto page = screen_with("Press ENTER to continue, Q to quit");
  EXPECT_EQ(page[0], "Wobble Quest (filename:wq)");
  EXPECT_EQ(page[2], " 1 : 1000");
  EXPECT_EQ(page[18], " 17 : 984");
  EXPECT_EQ(page[19], "");
}

// The 18th entry fills the first page, and paging follows though no entry is left. The next page
// holds the end prompt alone, on row 23.
TEST_F(ListingTest, EighteenScoresPageOnceAndLeaveTheEndPromptAlone) {
  write_file("wq.gs", file_of(18));
  list(1);
  const auto last = screen_with("Press ENTER to continue, Q to quit");
  for (int r = 0; r < 25; ++r) {
    if (r != 22) {
      EXPECT_EQ(last[r], "") << "row " << r + 1;
    }
  }
  EXPECT_EQ(appearances("Press ENTER to continue", true), 1);
}

// The first page holds 18 entries below the header; the second has no header and holds 20, entries
// 19 to 38.
TEST_F(ListingTest, ThirtyEightScoresPageTwice) {
  write_file("wq.gs", file_of(38));
  list(2);
  EXPECT_EQ(appearances("Press ENTER to continue", true), 2);
  bool second_page_seen = false;
  for (const auto& screen : distinct_screens()) {
    const auto rows = fake::rows_of(screen);
    if (rows[0] == " 19 : 982" && rows[19] == " 38 : 963" && rows[22] == "Press ENTER to continue") {
      second_page_seen = true;
    }
  }
  EXPECT_TRUE(second_page_seen);
}

// The listing drops the header's last four characters, ".gs)" in a usual file, and adds ")". Of
// "abcd" nothing remains but that ")".
TEST_F(ListingTest, FourCharacterHeaderShowsAsParenthesis) {
  write_file("wq.gs", "abcd\r\n==\r\n 5 \r\n1\r\n");
  list(0);
  const auto page = screen_with("Press ENTER to continue, Q to quit");
  EXPECT_EQ(page[0], ")");
  EXPECT_EQ(page[2], " 1 : 5");
  EXPECT_EQ(read_file("wq.gs"), "abcd\r\n==\r\n 5 \r\n1\r\n") << "the file keeps its header";
}

// Three characters are too few to drop four, so the listing fails and the end prompt is not
// reached; the test leaves by break. The merge of 70 still succeeds and stays in the file.
TEST_F(ListingTest, ShortHeaderBringsTheScorePromptBack) {
  write_file("wq.gs", "abc\r\n==\r\n1\r\n");
  keys.type(" ");
  answer("wq");
  answer("");    // the listing fails with error 5: the score prompt again
  answer("70");  // merged, then the listing fails again
  keys.press(keys::Key::character(3));  // break
  keys.later.push_back(keys::Key::character(' '));
  keys.release_on_discard = 2;  // after the break's own discard, the closing sequence's
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(read_file("wq.gs"), "abc\r\n==\r\n 70 \r\n1\r\n");
  EXPECT_EQ(appearances("Press ENTER to continue, Q to quit"), 0);
  const auto last = fake::rows_of(display.last);
  int prompts = 0;
  for (const auto& row : last) prompts += row.rfind("Score (or ENTER for list of scores):", 0) == 0;
  EXPECT_EQ(prompts, 1) << "each failed listing clears the screen before the prompt comes again";
}

// The 100 nines don't fit behind " 1 :", so they start on a new row and break at the screen's 80
// columns: 80, then 20.
TEST_F(ListingTest, LongEntriesWrapByThePrintRules) {
  write_file("wq.gs", "Wobble Quest (filename:wq.gs)\r\n==\r\n" + std::string(100, '9') + "\r\n1\r\n");
  list(0);
  const auto page = screen_with("Press ENTER to continue, Q to quit");
  EXPECT_EQ(page[2], " 1 :");
  EXPECT_EQ(page[3], std::string(80, '9'));
  EXPECT_EQ(page[4], std::string(20, '9'));
}

}  // namespace
}  // namespace app_test
