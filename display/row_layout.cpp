// The rows a terminal shows of the screen.
#include "display/row_layout.h"

#include <algorithm>

namespace display {

RowLayout::RowLayout(int terminal_rows, bool function_key_line)
    : rows_(std::clamp(terminal_rows, min_terminal_rows, screen::screen_rows)),
      bottom_(rows_ < screen::screen_rows && !function_key_line ? rows_ : screen::screen_rows) {}

int RowLayout::terminal_row(int row) const {
  if (row < rows_) return row;
  return row == bottom_ ? rows_ : 0;
}

}  // namespace display
