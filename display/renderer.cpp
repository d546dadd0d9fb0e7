// The cell diff between what the terminal shows and the screen model.
#include "display/renderer.h"

#include <algorithm>
#include <string_view>

#include "display/row_layout.h"

namespace display {
namespace {

// The byte a cell is compared by: 0x00 and the space draw the same blank.
std::uint8_t drawn_as(std::uint8_t cell) { return cell == 0 ? screen::blank_cell : cell; }

}  // namespace

void Renderer::forget() {
  known_ = false;
  term_row_ = 0;
  cursor_state_ = CursorState::unknown;
}

void Renderer::set_terminal_rows(int rows) {
  if (rows != terminal_rows_) forget();
  terminal_rows_ = rows;
}

// Beeps, then the cursor's hiding, the changed rows, and the cursor's place and shape.
void Renderer::draw(const screen::Screen& screen, TerminalOps& ops) {
  sound_beeps(screen, ops);

  // Hide the cursor before drawing so it does not flicker across the changes; a cursor on a
  // row the terminal does not show stays hidden.
  const RowLayout layout(terminal_rows_, screen.function_key_line());
  const int shown_row = layout.terminal_row(screen.row());
  const bool visible = screen.cursor_visible() && shown_row != 0;
  if (!visible && cursor_state_ != CursorState::hidden) {
    ops.hide_cursor();
    cursor_state_ = CursorState::hidden;
  }

  if (!known_) {
    ops.clear_all();
    for (auto& row : drawn_) row.fill(screen::blank_cell);
    term_row_ = 1;
    term_col_ = 1;
    known_ = true;
  }
  for (int row = 1; row <= layout.rows(); ++row) {
    draw_row(row, screen.row_bytes(layout.screen_row(row)), ops);
  }

  cursor_row_ = shown_row != 0 ? shown_row : layout.rows();
  cursor_col_ = std::min(screen.col(), screen::screen_cols);
  if (visible) place_cursor(cursor_row_, cursor_col_, ops);
  flush_text(ops);
  if (visible && (cursor_state_ != CursorState::shown || shape_ != screen.cursor_shape())) {
    ops.show_cursor(screen.cursor_shape());
    cursor_state_ = CursorState::shown;
    shape_ = screen.cursor_shape();
  }
}

void Renderer::sound_beeps(const screen::Screen& screen, TerminalOps& ops) {
  for (; beeps_seen_ < screen.beeps(); ++beeps_seen_) ops.beep();
}

// Draws the changed cells of one terminal row, to show `bytes`; a tail that became blank is
// cleared when that is cheaper.
void Renderer::draw_row(int row, std::string_view bytes, TerminalOps& ops) {
  std::array<std::uint8_t, screen::screen_cols> cells;
  std::transform(bytes.begin(), bytes.end(), cells.begin(),
                 [](char c) { return drawn_as(static_cast<std::uint8_t>(c)); });
  auto& drawn = drawn_[row - 1];
  if (cells == drawn) return;

  int first_changed = 1;
  while (cells[first_changed - 1] == drawn[first_changed - 1]) ++first_changed;
  int last_changed = screen::screen_cols;
  while (cells[last_changed - 1] == drawn[last_changed - 1]) --last_changed;
  int last_text = screen::screen_cols;
  while (last_text > 0 && cells[last_text - 1] == screen::blank_cell) --last_text;

  if (first_changed <= last_text) {
    draw_span(row, first_changed, std::min(last_changed, last_text), cells.data(), ops);
  }
  if (last_changed > last_text) {
    int tail_first = std::max(first_changed, last_text + 1);
    while (cells[tail_first - 1] == drawn[tail_first - 1]) ++tail_first;
    const int blanks_cost = (cursor_at(row, tail_first) ? 0 : ops.move_cost(row, tail_first)) +
                            (last_changed - tail_first + 1) * ops.glyph_cost(screen::blank_cell);
    const auto clear_cost = ops.clear_to_end_of_line_cost();
    const int clear_total =
        clear_cost ? (cursor_at(row, last_text + 1) ? 0 : ops.move_cost(row, last_text + 1)) + *clear_cost
                   : 0;
    if (clear_cost && clear_total <= blanks_cost) {
      place_cursor(row, last_text + 1, ops);
      flush_text(ops);
      ops.clear_to_end_of_line();
    } else {
      draw_span(row, tail_first, last_changed, cells.data(), ops);
    }
  }
  drawn = cells;
}

// Draws the changed cells between two columns of a row.
void Renderer::draw_span(int row, int from, int to, const std::uint8_t* cells, TerminalOps& ops) {
  const auto& drawn = drawn_[row - 1];
  for (int col = from; col <= to; ++col) {
    if (cells[col - 1] == drawn[col - 1]) continue;
    place_cursor(row, col, ops);
    add_to_run(cells[col - 1], ops);
    ++term_col_;
  }
}

// Gathers a cell byte for the next text operation; a full run is sent first.
void Renderer::add_to_run(std::uint8_t cell, TerminalOps& ops) {
  if (run_length_ == static_cast<int>(run_.size())) flush_text(ops);
  run_[static_cast<std::size_t>(run_length_++)] = static_cast<char>(cell);
}

// Sends the gathered cell bytes as one text operation.
void Renderer::flush_text(TerminalOps& ops) {
  if (run_length_ == 0) return;
  ops.text(std::string_view(run_.data(), static_cast<std::size_t>(run_length_)));
  run_length_ = 0;
}

// Moves the terminal cursor unless it already stands there. A short stretch of cells left of
// the target on the cursor's row is drawn again instead when that costs less than the move;
// those cells are up to date, so drawing them again changes nothing.
void Renderer::place_cursor(int row, int col, TerminalOps& ops) {
  if (cursor_at(row, col)) return;
  const auto& drawn = drawn_[row - 1];
  if (term_row_ == row && term_col_ < col) {
    int bridge = 0;
    for (int c = term_col_; c < col; ++c) bridge += ops.glyph_cost(drawn[c - 1]);
    if (bridge < ops.move_cost(row, col)) {
      for (int c = term_col_; c < col; ++c) add_to_run(drawn[c - 1], ops);
      term_col_ = col;
      return;
    }
  }
  flush_text(ops);
  // From just past column 80 to the start of the next row, a line feed is cheaper than a move.
  const auto next_line = ops.next_line_cost();
  if (term_row_ != 0 && term_col_ == screen::pending_col && row == term_row_ + 1 && col == 1 &&
      next_line && *next_line < ops.move_cost(row, col)) {
    ops.next_line();
  } else {
    ops.move_to(row, col);
  }
  term_row_ = row;
  term_col_ = col;
}

}  // namespace display
