// Where the line of input_line stands on the screen: it starts in the cell after the prompt and
// wraps at column 80 like any output, and each of its rows keeps its place when the text window
// scrolls, so a line that has pushed the prompt up is still drawn where it stands.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "screen/screen.h"

namespace editor {

class LineView {
 public:
  // The line starts at the cursor, or at column 1 of the next row when the cursor is at the
  // pending column.
  explicit LineView(screen::Screen& screen);
  // Draws `text`, blanking the cells the line covered before and covers no more.
  void draw(std::string_view text);
  // Puts the cursor on the cell of edit position `position`; a position just past column 80 is
  // column 1 of the next row, so the cursor never rests at the pending column.
  void place_cursor(std::size_t position);

 private:
  struct Cell {
    int row;
    int col;
  };
  Cell cell_of(std::size_t index);
  void add_row();

  screen::Screen& screen_;
  int first_col_ = 1;
  std::vector<int> rows_;
  std::size_t shown_ = 0;
};

}  // namespace editor
