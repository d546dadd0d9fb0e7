// The rows a terminal shows of the screen.
#include "display/row_layout.h"

#include <algorithm>

namespace console {

RowLayout::RowLayout(int terminal_rows, bool function_key_line)
    : rows_(std::clamp(terminal_rows, min_terminal_rows, screen_rows)),
      bottom_(rows_ < screen_rows && !function_key_line ? rows_ : screen_rows) {}

int RowLayout::terminal_row(int row) const {
  if (row < rows_) return row;
  return row == bottom_ ? rows_ : 0;
}

}  // namespace console
