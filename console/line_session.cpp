// The editing loop of input_line: keys to editor actions, batches of typed-ahead keys, the cursor
// while waiting and the break key.
#include "console/line_session.h"

#include "runtime/error.h"
#include "runtime/fatal_report.h"
#include "runtime/program_end.h"

namespace console {

std::string LineSession::edit() {
  // Redirected input is keys one at a time: its characters never wait for a batch.
  const std::size_t batch_limit = keys_.is_keyboard() ? max_batch : 1;
  for (;;) {
    const Key key = next_key();
    const EditAction action = action_of(key);
    if (action == EditAction::type) {
      batch_.push_back(static_cast<char>(key.code()));
      if (batch_.size() == batch_limit) put_batch();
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

// When no key is waiting, the characters collected so far go into the line before the editor
// shows the screen and waits.
Key LineSession::next_key() {
  for (;;) {
    const Key key = console_.take_key();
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
  editor_.apply(EditAction::end);
  redraw();
  keys_.discard_typeahead();
  console_.write_at_cursor(runtime::break_word);
  throw runtime::BreakEnd{};
}

}  // namespace console
