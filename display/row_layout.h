// Which rows of the 80x25 screen a terminal shows, by its height: all 25 on one of 25 rows or
// more; on one of exactly 24, rows 1 to 24, its bottom row showing row 25 (the function-key
// line) in place of row 24 while that line is on. A terminal narrower than 80 columns or lower
// than 24 rows shows none of them.
#pragma once

#include "screen/screen.h"

namespace display {

// The smallest terminal that shows the screen; a smaller one shows a notice instead.
inline constexpr int min_terminal_cols = screen::screen_cols;
inline constexpr int min_terminal_rows = screen::window_last_row;

// True when a terminal of `cols` columns and `rows` rows shows the screen.
constexpr bool shows_screen(int cols, int rows) {
  return cols >= min_terminal_cols && rows >= min_terminal_rows;
}

class RowLayout {
 public:
  // The layout on a terminal `terminal_rows` high (one that shows the screen).
  RowLayout(int terminal_rows, bool function_key_line);

  // How many rows of the terminal, from the top, show rows of the screen: 24 or 25.
  int rows() const { return rows_; }
  // The screen row that terminal row `row` (1 to rows()) shows.
  int screen_row(int row) const { return row == rows_ ? bottom_ : row; }
  // The terminal row that shows screen row `row`, or 0 when none does.
  int terminal_row(int row) const;

 private:
  int rows_;
  int bottom_;  // the screen row that the terminal's last row of the screen shows
};

}  // namespace display
