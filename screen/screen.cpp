// The screen model's writing rules: bytes, line ends, scrolling, placement and the cursor.
#include "screen/screen.h"

#include <algorithm>

#include "runtime/ascii.h"
#include "runtime/error.h"

namespace screen {

// Turns output bytes into changes to a grid of cells and a cursor. write_byte acts on control
// bytes and passes the rest to write_glyph, which leaves the column at 81 after filling column 80;
// the next glyph then makes the wrap through line_end. line_end scrolls only rows 1-24, so row 25
// stays put while text runs on. Rows and columns count from 1, hence the subtractions at each cell
// access.
Screen::Screen() {
  for (auto& r : cells_) r.fill(blank_cell);
}

std::string_view Screen::row_bytes(int row) const {
  return {reinterpret_cast<const char*>(cells_[row - 1].data()), screen_cols};
}

// Leaving out the shape sets it back to underline; the old shape is not kept.
void Screen::set_cursor(bool visible, CursorShape shape) {
  cursor_visible_ = visible;
  cursor_shape_ = shape;
}

void Screen::set_position(int row, int col) {
  row_ = row;
  col_ = col;
}

void Screen::scroll_up(int last_row) {
  // The rows move towards the front in ascending order, so each is copied before it is
  // overwritten.
  std::move(cells_.begin() + 1, cells_.begin() + last_row, cells_.begin());
  blank_row(last_row);
  ++scrolls_;
}

void Screen::blank_row(int row) { cells_[row - 1].fill(blank_cell); }

void Screen::line_end() {
  if (row_ >= window_last_row) {
    scroll_up(window_last_row);
    row_ = window_last_row;
  } else {
    ++row_;
  }
  col_ = 1;
}

void Screen::write_glyph(std::uint8_t byte) {
  if (col_ == pending_col) line_end();
  cells_[row_ - 1][col_ - 1] = byte;
  ++col_;
}

void Screen::write_byte(std::uint8_t byte) {
  namespace ascii = runtime::ascii;
  // The control bytes act on the cursor; at the pending column they act as from column 80.
  const int col = std::min(col_, screen_cols);
  switch (byte) {
    case ascii::bell:
      beep();
      return;
    case ascii::tab:
      // Writes at least one blank, even at a tab stop: from column 1 it fills columns 1-8 and
      // stops at 9; from 73 it stops at 81 without wrapping.
      do {
        write_glyph(blank_cell);
      } while (col_ != pending_col && (col_ - 1) % tab_width != 0);
      return;
    case ascii::line_feed:
    case ascii::carriage_return:
      // Either byte alone ends the line, so a CR LF pair moves down two rows.
      line_end();
      return;
    case ascii::vertical_tab:  // home
      set_position(1, 1);
      return;
    case ascii::form_feed:
      clear_screen();
      return;
    case ascii::file_separator:  // cursor right
      // From column 81, col is 80, so this moves to the next row; on rows 24 and 25 nothing
      // changes.
      if (col < screen_cols) {
        col_ = col + 1;
      } else if (row_ < window_last_row) {
        set_position(row_ + 1, 1);
      }
      return;
    case ascii::group_separator:  // cursor left
      if (col > 1) {
        col_ = col - 1;
      } else if (row_ > 1 && row_ < screen_rows) {
        set_position(row_ - 1, screen_cols);
      }
      return;
    case ascii::record_separator:  // cursor up
      if (row_ > 1 && row_ < screen_rows) --row_;
      return;
    case ascii::unit_separator:  // cursor down
      if (row_ < window_last_row) ++row_;
      return;
    default:
      write_glyph(byte);
  }
}

void Screen::print_text(std::string_view text, bool with_line_end) {
  // At column 75 there is room for 6 bytes, so 7 start a new row. Control bytes count towards the
  // size too.
  const auto room = static_cast<std::size_t>(pending_col - col_);
  if (text.size() > room && col_ != 1) line_end();
  for (char c : text) write_byte(static_cast<std::uint8_t>(c));
  if (with_line_end) line_end();
}

void Screen::clear_screen() {
  for (int r = 1; r <= window_last_row; ++r) blank_row(r);
  if (function_key_line_) {
    draw_function_key_line();
  } else {
    blank_row(screen_rows);
  }
  set_position(1, 1);
}

void Screen::move_cursor(int row, int col) {
  const int last_row = function_key_line_ ? window_last_row : screen_rows;
  if (row < 1 || row > last_row || col < 1 || col > screen_cols) {
    runtime::raise_error(runtime::illegal_function_call);
  }
  set_position(row, col);
}

// Row 25 shows 1 to 10, each at the start of an 8-column field.
void Screen::draw_function_key_line() {
  blank_row(screen_rows);
  auto& line = cells_[screen_rows - 1];
  for (int key = 1; key <= 10; ++key) {
    const int at = (key - 1) * tab_width;
    if (key < 10) {
      line[at] = static_cast<std::uint8_t>('0' + key);
    } else {
      // Key 10 needs two cells, columns 73 and 74.
      line[at] = '1';
      line[at + 1] = '0';
    }
  }
}

void Screen::toggle_function_key_line() {
  function_key_line_ = !function_key_line_;
  if (function_key_line_) {
    draw_function_key_line();
  } else {
    blank_row(screen_rows);
  }
}

}  // namespace screen
