// The console's screen and keyboard operations, with standard output redirection.
#include "console/console.h"

#include "numtext/number_text.h"
#include "runtime/program_end.h"

namespace console {
namespace {

constexpr std::string_view crlf = "\r\n";

}  // namespace

Console::Console(KeyInput& keys, Display& display, TextSink* redirected, ProgramRunner* programs)
    : keys_(keys), display_(display), redirected_(redirected), programs_(programs) {}

void Console::write_redirected(std::string_view bytes) { pending_output_.append(bytes); }

void Console::print_text(std::string_view text, bool line_end) {
  if (redirected_ != nullptr) {
    write_redirected(text);
    if (line_end) write_redirected(crlf);
    return;
  }
  screen_.print_text(text, line_end);
}

void Console::print_number(float value, bool line_end) {
  std::string text(numtext::number_text(value).view());
  text += ' ';
  print_text(text, line_end);
}

void Console::clear_screen() { screen_.clear_screen(); }

void Console::move_cursor(int row, int col) { screen_.move_cursor(row, col); }

int Console::cursor_row() const { return screen_.cursor_row(); }

Key Console::poll_key() {
  if (keys_.ended()) throw runtime::EndProgram{};
  return keys_.poll();
}

Key Console::wait_key() {
  for (;;) {
    present();
    const Key key = poll_key();
    if (!key.empty()) return key;
    keys_.wait();
  }
}

void Console::console_output(std::string_view text) {
  if (redirected_ != nullptr) {
    write_redirected(text);
    return;
  }
  for (char c : text) screen_.write_byte(static_cast<std::uint8_t>(c));
}

void Console::console_line_end() {
  if (redirected_ != nullptr) {
    write_redirected(crlf);
    return;
  }
  screen_.line_end();
}

void Console::present() {
  if (redirected_ != nullptr && !pending_output_.empty()) {
    redirected_->write(pending_output_);
    pending_output_.clear();
  }
  display_.present(screen_);
}

void Console::restore() {
  present();
  display_.restore();
}

}  // namespace console
