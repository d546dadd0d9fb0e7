// The operations a renderer sends to a terminal, and what each costs in bytes. The terminfo
// implementation turns them into bytes; tests record them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/screen.h"

namespace display {

class TerminalOps {
 public:
  virtual ~TerminalOps() = default;

  // Blanks the whole terminal and puts its cursor at row 1, column 1.
  virtual void clear_all() = 0;
  // Puts the terminal cursor at a cell (rows and columns from 1).
  virtual void move_to(int row, int col) = 0;
  // From just past column 80 of a row to column 1 of the row below (never the terminal's last).
  virtual void next_line() = 0;
  // Draws cell bytes from the cursor as their glyphs; the cursor ends just after them.
  virtual void text(std::string_view cells) = 0;
  // Blanks from the cursor to the end of its row; the cursor stays.
  virtual void clear_to_end_of_line() = 0;
  virtual void show_cursor(screen::CursorShape shape) = 0;
  virtual void hide_cursor() = 0;
  virtual void beep() = 0;

  // Bytes that moving to a cell costs.
  virtual int move_cost(int row, int col) const = 0;
  // Bytes that drawing one cell byte costs.
  virtual int glyph_cost(std::uint8_t cell) const = 0;
  // Bytes that next_line costs, or nothing when the terminal cannot do it that way.
  virtual std::optional<int> next_line_cost() const = 0;
  // Bytes that clearing to the end of a row costs, or nothing when the terminal cannot.
  virtual std::optional<int> clear_to_end_of_line_cost() const = 0;
};

}  // namespace display
