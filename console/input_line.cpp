// input_line: the prompt, the line editor on the screen, the line end after Enter and the field,
// with the break key and redirected standard input and output.
#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "editor/input_field.h"
#include "editor/line_editor.h"
#include "runtime/error.h"
#include "runtime/fatal_report.h"
#include "runtime/program_end.h"

namespace console {
namespace {

constexpr std::string_view redo_text = "Redo from start";

// A line of 255 bytes with the cursor after it spans at most 5 rows, so none of its rows ever
// scrolls off the top of the window.
static_assert((max_line_length + 1) / screen_cols + 2 < window_last_row);

// Where the typed line stands on the screen. It starts in the cell after the prompt and wraps at
// column 80 like any output. Each of its screen rows is kept by row number, moved up whenever
// the text window scrolls, so a line that has pushed the prompt up is still drawn in place.
class LineView {
 public:
  // The line starts at the cursor, or at column 1 of the next row when the cursor is at the
  // pending column.
  explicit LineView(Screen& screen);
  // Draws `text`, blanking the cells the line covered before and covers no more.
  void draw(std::string_view text);
  // Puts the cursor on the cell of edit position `position`.
  void place_cursor(std::size_t position);

 private:
  struct Cell {
    int row;
    int col;
  };
  Cell cell_of(std::size_t index);
  void add_row();

  Screen& screen_;
  int first_col_ = 1;
  std::vector<int> rows_;
  std::size_t shown_ = 0;
};

LineView::LineView(Screen& screen) : screen_(screen) {
  if (screen_.col() == pending_col) screen_.line_end();
  first_col_ = screen_.col();
  rows_.push_back(screen_.row());
}

// Opens the row after the line's last one by a line end, which scrolls the window from row 24
// or 25; the line's rows inside the window move up with it.
void LineView::add_row() {
  const int last = rows_.back();
  screen_.set_position(last, screen_cols);
  screen_.line_end();
  if (last >= window_last_row) {
    for (int& row : rows_) {
      if (row <= window_last_row) --row;
    }
  }
  rows_.push_back(screen_.row());
}

// The cell of the line's byte `index`; a position just past column 80 is column 1 of the next
// row, opened when needed, so the cursor never rests at the pending column.
LineView::Cell LineView::cell_of(std::size_t index) {
  const auto first_room = static_cast<std::size_t>(pending_col - first_col_);
  if (index < first_room) return {rows_.front(), first_col_ + static_cast<int>(index)};
  const std::size_t rest = index - first_room;
  const std::size_t row_index = 1 + rest / screen_cols;
  while (rows_.size() <= row_index) add_row();
  return {rows_[row_index], 1 + static_cast<int>(rest % screen_cols)};
}

void LineView::draw(std::string_view text) {
  const std::size_t cells = std::max(text.size(), shown_);
  for (std::size_t i = 0; i < cells; ++i) {
    const Cell cell = cell_of(i);
    screen_.set_position(cell.row, cell.col);
    screen_.write_glyph(i < text.size() ? static_cast<std::uint8_t>(text[i]) : blank_cell);
  }
  shown_ = text.size();
}

void LineView::place_cursor(std::size_t position) {
  const Cell cell = cell_of(position);
  screen_.set_position(cell.row, cell.col);
}

// One round of editing, from an empty line in overwrite mode to Enter.
class LineSession {
 public:
  explicit LineSession(Console& console)
      : console_(console), screen_(console.screen()), keys_(console.keys()), view_(screen_) {}

  // Edits until Enter and gives the typed line; the cursor then stands where it stood at Enter.
  std::string edit();

 private:
  Key next_key();
  void put_batch();
  void redraw();
  [[noreturn]] void break_off();

  Console& console_;
  Screen& screen_;
  KeyInput& keys_;
  LineView view_;
  LineEditor editor_;
  std::string batch_;  // typed-ahead characters not yet in the line
};

std::string LineSession::edit() {
  for (;;) {
    const Key key = next_key();
    const EditAction action = action_of(key, keys_.is_keyboard());
    if (action == EditAction::type) {
      batch_.push_back(static_cast<char>(key.code()));
      if (batch_.size() == max_batch) put_batch();
      continue;
    }
    put_batch();
    if (action == EditAction::break_line) break_off();
    if (action == EditAction::toggle_function_keys) screen_.toggle_function_key_line();
    if (!editor_.apply(action)) screen_.beep();
    redraw();
    if (action == EditAction::accept) return editor_.text();
  }
}

// The next key. When none is waiting, the characters collected so far go into the line, and the
// editor shows the screen with its cursor and waits; at the end of redirected input it raises 62.
Key LineSession::next_key() {
  for (;;) {
    const Key key = keys_.poll();
    if (!key.empty()) return key;
    put_batch();
    if (keys_.ended()) runtime::raise_error(runtime::input_past_end);
    screen_.set_cursor(true,
                       editor_.insert_mode() ? CursorShape::half_block : CursorShape::underline);
    console_.present();
    keys_.wait();
    screen_.set_cursor(false);
  }
}

// Puts the collected characters into the line together, or refuses them all with one beep.
void LineSession::put_batch() {
  if (batch_.empty()) return;
  if (!editor_.put(batch_)) screen_.beep();
  batch_.clear();
  redraw();
}

// Draws the line and puts the cursor at the edit position.
void LineSession::redraw() {
  view_.draw(editor_.text());
  view_.place_cursor(editor_.position());
}

// The break key: "*Break*" right after the typed text, the typeahead gone, then the program's end.
void LineSession::break_off() {
  editor_.apply(EditAction::end);
  redraw();
  keys_.discard_typeahead();
  console_.console_output(runtime::break_word);
  throw runtime::BreakEnd{};
}

}  // namespace

// The prompt, one edited line, its line end and its field; again after "Redo from start".
std::string Console::input_line(std::string_view prompt) {
  for (;;) {
    if (output_redirected()) {
      console_output(prompt);
    } else {
      for (char c : prompt) screen_.write_glyph(static_cast<std::uint8_t>(c));
    }
    const std::string line = LineSession(*this).edit();
    screen_.line_end();
    if (output_redirected()) {
      console_output(line);
      console_line_end();
    }
    if (auto field = take_field(line)) return *std::move(field);
    console_line_end();
    console_output(redo_text);
    console_line_end();
  }
}

}  // namespace console
