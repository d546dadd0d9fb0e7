// Which screen rows a terminal shows by its size and the function-key line, and where.
#include "display/row_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace display {
namespace {

// The screen rows at terminal rows 23, 24 and 25 (0: the terminal has none there that shows
// the screen), and the terminal rows of screen rows 24 and 25 (0: not shown).
struct LayoutCase {
  int cols;
  int rows;
  bool key_line;
  bool shows;
  std::array<int, 3> screen_rows_at_23_to_25;
  std::array<int, 2> terminal_rows_of_24_and_25;
};

TEST(RowLayout, RowsShownByTerminalSizeAndFunctionKeyLine) {
  const LayoutCase cases[] = {
      {80, 25, false, true, {23, 24, 25}, {24, 25}},
      {80, 25, true, true, {23, 24, 25}, {24, 25}},
      {80, 24, false, true, {23, 24, 0}, {24, 0}},
      {80, 24, true, true, {23, 25, 0}, {0, 24}},
      {132, 50, true, true, {23, 24, 25}, {24, 25}},
      {81, 24, true, true, {23, 25, 0}, {0, 24}},
      {79, 25, false, false, {}, {}},
      {80, 23, false, false, {}, {}},
      {200, 23, true, false, {}, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << (c.key_line ? " key line on" : ""));
    EXPECT_EQ(shows_screen(c.cols, c.rows), c.shows);
    if (!c.shows) continue;
    const RowLayout layout(c.rows, c.key_line);
    EXPECT_EQ(layout.rows(), c.rows == 24 ? 24 : 25);
    for (int row = 1; row <= 22; ++row) {
      EXPECT_EQ(layout.screen_row(row), row);
      EXPECT_EQ(layout.terminal_row(row), row);
    }
    for (int row = 23; row <= layout.rows(); ++row) {
      EXPECT_EQ(layout.screen_row(row), c.screen_rows_at_23_to_25[static_cast<std::size_t>(row - 23)]) << row;
    }
    EXPECT_EQ(layout.terminal_row(23), 23);
    EXPECT_EQ(layout.terminal_row(24), c.terminal_rows_of_24_and_25[0]);
    EXPECT_EQ(layout.terminal_row(25), c.terminal_rows_of_24_and_25[1]);
  }
}

}  // namespace
}  // namespace display
