// Arbitrary key streams through input_line on the screen model. The first bytes choose where
// the prompt starts, how long it is and whether input and output are redirected; the rest are
// keys: 0 and the next byte a key without a character, 0xFE a moment with no key waiting, any
// other byte a character key. Nothing may crash, no field may pass 255 bytes, the cursor must
// stay on the screen and, while the editor waits, off the pending column.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console.h"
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
void check_cursor(const console::Screen& screen) {
  check(screen.row() >= 1 && screen.row() <= console::screen_rows);
  check(screen.col() >= 1 && screen.col() <= console::pending_col);
}

// Checks the cursor at every point where the editor waits.
class CheckingDisplay final : public console::Display {
 public:
  void present(const console::Screen& screen) override {
    check_cursor(screen);
    if (screen.cursor_visible()) check(screen.col() <= console::screen_cols);
  }
  void suspend() override {}
  void resume() override {}
  void restore() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int start_row = 1 + data[0] % console::screen_rows;
  const std::string prompt(data[1] % 170, '>');
  const bool keyboard = (data[2] & 1) == 0;
  const bool redirected_output = (data[2] & 2) != 0;

  fake::ScriptedKeys keys(keyboard);
  for (std::size_t i = 3; i < size; ++i) {
    if (data[i] == scan_prefix && i + 1 < size) {
      keys.scan(data[++i]);
    } else if (data[i] == pause_byte) {
      keys.pause();
    } else {
      keys.press(console::Key::character(data[i]));
    }
  }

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
