// The editing loop of input_line: keys to editor actions, batches of typed-ahead keys, the cursor
// while waiting and the break key.
#include "console/line_session.h"

#include "runtime/error.h"
#include "runtime/fatal_report.h"
#include "runtime/program_end.h"

namespace console {

std::string LineSession::edit() {
  // Redirected input is keys one at a time: its characters never wait for a batch.
  const std::size_t batch_limit = keys_.is_keyboard() ? editor::max_batch : 1;
  for (;;) {
    const keys::Key key = next_key();
    const editor::EditAction action = editor::action_of(key);
    if (action == editor::EditAction::type) {
      batch_.push_back(static_cast<char>(key.code()));
      if (batch_.size() == batch_limit) put_batch();
      continue;
    }
    put_batch();
    if (action == editor::EditAction::break_line) break_off();
    if (action == editor::EditAction::toggle_function_keys) screen_.toggle_function_key_line();
    if (!editor_.apply(action)) screen_.beep();
    redraw();
    if (action == editor::EditAction::accept) return editor_.text();
  }
}

// When no key is waiting, the characters collected so far go into the line before the editor
// shows the screen and waits.
keys::Key LineSession::next_key() {
  for (;;) {
    const keys::Key key = console_.take_key();
    if (!key.empty()) return key;
    put_batch();
    if (keys_.ended()) runtime::raise_error(runtime::input_past_end);
    screen_.set_cursor(true,
                       editor_.insert_mode() ? screen::CursorShape::half_block : screen::CursorShape::underline);
    console_.present();
    keys_.wait();
    screen_.set_cursor(false);
  }
}

// The collected characters go in together, or are refused all with one beep.
void LineSession::put_batch() {
  if (batch_.empty()) return;
  if (!editor_.put(batch_)) screen_.beep();
  batch_.clear();
  redraw();
}

void LineSession::redraw() {
  view_.draw(editor_.text());
  view_.place_cursor(editor_.position());
}

void LineSession::break_off() {
  editor_.apply(editor::EditAction::end);
  redraw();
  keys_.discard_typeahead();
  console_.write_at_cursor(runtime::break_word);
  throw runtime::BreakEnd{};
}

}  // namespace console
