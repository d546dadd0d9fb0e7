// Draws the screen model onto a terminal through TerminalOps, sending only what changed since
// the last draw: cells, the cursor's place, visibility and shape, and new beeps. The rows it
// draws are those its terminal shows (RowLayout): a 24-row terminal shows 24 of the 25.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "display/terminal_ops.h"
#include "screen/screen.h"

namespace display {

class Renderer {
 public:
  // Brings the terminal up to date with `screen`. The first draw, and the first after forget(),
  // clears the terminal and draws everything.
  void draw(const screen::Screen& screen, TerminalOps& ops);
  // Sounds the beeps of `screen` not yet sounded (also while the screen itself cannot be shown).
  void sound_beeps(const screen::Screen& screen, TerminalOps& ops);
  // Forgets what the terminal shows (a child wrote to it, or it showed something else).
  void forget();
  // The height of the terminal drawn on (screen_rows until told); the next draw forgets what
  // the terminal shows when it changed.
  void set_terminal_rows(int rows);

  // Where on the terminal the model's cursor stands as of the last draw (column 80 for the
  // pending column; the bottom row when the terminal does not show the cursor's row).
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }

 private:
  enum class CursorState : std::uint8_t { unknown, hidden, shown };

  void draw_row(int row, std::string_view bytes, TerminalOps& ops);
  void draw_span(int row, int from, int to, const std::uint8_t* cells, TerminalOps& ops);
  void add_to_run(std::uint8_t cell, TerminalOps& ops);
  void flush_text(TerminalOps& ops);
  bool cursor_at(int row, int col) const { return term_row_ == row && term_col_ == col; }
  void place_cursor(int row, int col, TerminalOps& ops);

  // What the terminal's rows show, by terminal row.
  std::array<std::array<std::uint8_t, screen::screen_cols>, screen::screen_rows> drawn_{};
  bool known_ = false;
  int terminal_rows_ = screen::screen_rows;
  // The terminal cursor; row 0 when unknown. Column 81 is just past column 80 of the row, where
  // the terminal's own cursor may wait in a pending state: only next_line or a move leaves it.
  int term_row_ = 0;
  int term_col_ = 0;
  CursorState cursor_state_ = CursorState::unknown;
  screen::CursorShape shape_ = screen::CursorShape::underline;
  std::uint64_t beeps_seen_ = 0;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  // Cell bytes gathered for one text operation: at most one row's, as a run never leaves its row.
  std::array<char, screen::screen_cols> run_{};
  int run_length_ = 0;
};

}  // namespace display
