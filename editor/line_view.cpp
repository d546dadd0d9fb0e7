// The cells of the typed line: its rows, opened as it grows and moved up as the window scrolls.
#include "editor/line_view.h"

#include <algorithm>

#include "editor/line_editor.h"

namespace editor {

// A line of 255 bytes with the cursor after it spans at most 5 rows, so none of its rows ever
// scrolls off the top of the window.
static_assert((max_line_length + 1) / screen::screen_cols + 2 < screen::window_last_row);

LineView::LineView(screen::Screen& screen) : screen_(screen) {
  if (screen_.col() == screen::pending_col) screen_.line_end();
  first_col_ = screen_.col();
  rows_.push_back(screen_.row());
}

// Opens the row after the line's last one by a line end; when that scrolls the text window, the
// line's rows inside the window move up with it.
void LineView::add_row() {
  screen_.set_position(rows_.back(), screen::screen_cols);
  const std::uint64_t scrolls_before = screen_.scrolls();
  screen_.line_end();
  const auto scrolled = static_cast<int>(screen_.scrolls() - scrolls_before);
  for (int& row : rows_) {
    if (row <= screen::window_last_row) row -= scrolled;
  }
  rows_.push_back(screen_.row());
}

LineView::Cell LineView::cell_of(std::size_t index) {
  const auto first_room = static_cast<std::size_t>(screen::pending_col - first_col_);
  if (index < first_room) return {rows_.front(), first_col_ + static_cast<int>(index)};
  const std::size_t rest = index - first_room;
  const std::size_t row_index = 1 + rest / screen::screen_cols;
  while (rows_.size() <= row_index) add_row();
  return {rows_[row_index], 1 + static_cast<int>(rest % screen::screen_cols)};
}

void LineView::draw(std::string_view text) {
  const std::size_t cells = std::max(text.size(), shown_);
  for (std::size_t i = 0; i < cells; ++i) {
    const Cell cell = cell_of(i);
    screen_.set_position(cell.row, cell.col);
    screen_.write_glyph(i < text.size() ? static_cast<std::uint8_t>(text[i]) : screen::blank_cell);
  }
  shown_ = text.size();
}

void LineView::place_cursor(std::size_t position) {
  const Cell cell = cell_of(position);
  screen_.set_position(cell.row, cell.col);
}

}  // namespace editor
