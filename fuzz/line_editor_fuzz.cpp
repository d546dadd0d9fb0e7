// Arbitrary key streams through input_line on the screen model. The first bytes choose where
// the prompt starts, how long it is and whether input and output are redirected; the rest are
// keys: 0 and the next byte a key without a character, 0xFE a moment with no key waiting, any
// other byte a character key. Nothing may crash, neither the edit buffer nor a field may pass
// 255 bytes, the cursor must stay on the screen and, while the editor waits, off the pending
// column.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "editor/line_editor.h"
#include "runtime/error.h"
#include "runtime/program_end.h"
#include "tests/support/fake_console.h"

namespace {

constexpr std::uint8_t scan_prefix = 0x00;
constexpr std::uint8_t pause_byte = 0xFE;

// Stops the run as a finding when `condition` does not hold.
void check(bool condition) {
  if (!condition) std::abort();
}

// The cursor is somewhere on the screen, the pending column included.
void check_cursor(const screen::Screen& screen) {
  check(screen.row() >= 1 && screen.row() <= screen::screen_rows);
  check(screen.col() >= 1 && screen.col() <= screen::pending_col);
}

// Checks the cursor at every point where the editor waits.
class CheckingDisplay final : public display::Display {
 public:
  void present(const screen::Screen& screen) override {
    check_cursor(screen);
    if (screen.cursor_visible()) check(screen.col() <= screen::screen_cols);
  }
  void suspend() override {}
  void resume() override {}
  void restore() override {}
};

// The same keys straight into the edit buffer, in batches of up to 16 typed characters (one at
// a time from redirected input): it never passes 255 bytes and the edit position stays within it.
void check_buffer(const std::vector<keys::Key>& keys, bool keyboard) {
  const std::size_t batch_limit = keyboard ? editor::max_batch : 1;
  editor::LineEditor editor;
  std::string batch;
  const auto put_batch = [&] {
    editor.put(batch);
    batch.clear();
    check(editor.text().size() <= editor::max_line_length);
    check(editor.position() <= editor.text().size());
  };
  for (const keys::Key& key : keys) {
    const editor::EditAction action = editor::action_of(key);
    if (action == editor::EditAction::type) {
      batch.push_back(static_cast<char>(key.code()));
      if (batch.size() == batch_limit) put_batch();
      continue;
    }
    put_batch();
    editor.apply(action);
    check(editor.text().size() <= editor::max_line_length);
    check(editor.position() <= editor.text().size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int start_row = 1 + data[0] % screen::screen_rows;
  const std::string prompt(data[1] % 170, '>');
  const bool keyboard = (data[2] & 1) == 0;
  const bool redirected_output = (data[2] & 2) != 0;

  std::vector<keys::Key> script;
  for (std::size_t i = 3; i < size; ++i) {
    if (data[i] == scan_prefix && i + 1 < size) {
      script.push_back(keys::Key::scan(data[++i]));
    } else if (data[i] == pause_byte) {
      script.push_back(keys::Key{});
    } else {
      script.push_back(keys::Key::character(data[i]));
    }
  }
  check_buffer(script, keyboard);

  fake::ScriptedKeys keys(keyboard);
  keys.press_all(script);

  CheckingDisplay display;
  fake::StringSink out;
  console::Console console(keys, display, redirected_output ? &out : nullptr);
  console.screen().set_position(start_row, 1);
  try {
    for (;;) {
      const std::string field = console.input_line(prompt);
      check(field.size() <= 255);
      check_cursor(console.screen());
      check(console.screen().col() == 1);
      check(!console.screen().cursor_visible());
    }
  } catch (const fake::ScriptExhausted&) {
  } catch (const runtime::BreakEnd&) {
  } catch (const runtime::RuntimeError& e) {
    check(!keyboard && e.code() == runtime::input_past_end);
  }
  check_cursor(console.screen());
  return 0;
}
