// The 80x25 text screen as plain data: cells of bytes, a cursor with its pending column, the
// text window of rows 1-24 and the function-key line. It never writes a terminal byte; the
// renderer draws it and tests read it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace screen {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int window_last_row = 24;  // rows 1-24 scroll; row 25 never does
inline constexpr int pending_col = 81;      // where the cursor waits after column 80 is written
inline constexpr std::uint8_t blank_cell = 0x20;  // what a blanked cell holds
// Tab stops stand at every 8th column (1, 9, 17, ...): for the tab byte of the screen and of a
// child's output, the fields of the function-key line and the line editor's Tab.
inline constexpr int tab_width = 8;

enum class CursorShape : std::uint8_t { underline, half_block };

class Screen {
 public:
  Screen();

  // Content, rows and columns counted from 1.
  std::uint8_t cell(int row, int col) const { return cells_[row - 1][col - 1]; }
  std::string_view row_bytes(int row) const;

  // The cursor: column 81 is the pending column.
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  CursorShape cursor_shape() const { return cursor_shape_; }
  void set_cursor(bool visible, CursorShape shape = CursorShape::underline);
  // Puts the cursor anywhere, pending column included, with no bounds error (the editor and
  // the child's teletype place it themselves).
  void set_position(int row, int col);

  // Beeps are events: the count goes up by one per beep and the renderer sounds the new ones.
  std::uint64_t beeps() const { return beeps_; }
  void beep() { ++beeps_; }
  // Scrolls are counted too, so that what stands at a row can be followed as it moves up.
  std::uint64_t scrolls() const { return scrolls_; }

  // Writes one byte with the meaning of the control bytes 0-31 (the output of print_text).
  void write_byte(std::uint8_t byte);
  // Writes one byte as its glyph, whatever its value (typed characters, prompts' glyphs).
  void write_glyph(std::uint8_t byte);
  // Column 1 of the next row, scrolling the text window from row 24 or 25.
  void line_end();
  // Moves rows 2 to `last_row` up one row and blanks `last_row`; the cursor stays.
  void scroll_up(int last_row);

  // Writes a text from the cursor: a text that does not fit the rest of the row starts a new
  // one unless the cursor is in column 1.
  void print_text(std::string_view text, bool with_line_end);
  void clear_screen();
  // Moves the cursor; error 5 outside rows 1-24 (25 while the function-key line is off) and
  // columns 1-80.
  void move_cursor(int row, int col);
  // The row where the next byte will go.
  int cursor_row() const {
    if (col_ != pending_col) return row_;
    return row_ >= window_last_row ? window_last_row : row_ + 1;
  }

  bool function_key_line() const { return function_key_line_; }
  void toggle_function_key_line();

 private:
  void blank_row(int row);
  void draw_function_key_line();

  std::array<std::array<std::uint8_t, screen_cols>, screen_rows> cells_{};
  int row_ = 1;
  int col_ = 1;
  bool cursor_visible_ = false;
  CursorShape cursor_shape_ = CursorShape::underline;
  bool function_key_line_ = false;
  std::uint64_t beeps_ = 0;
  std::uint64_t scrolls_ = 0;
};

}  // namespace screen
