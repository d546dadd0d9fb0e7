// The console's operations: the screen, the keyboard, input_line and the directory listing, with
// standard output redirection.
#include "console/console.h"

#include <cstddef>
#include <string>

#include "console/line_session.h"
#include "editor/input_field.h"
#include "numtext/number_text.h"
#include "runtime/ascii.h"
#include "runtime/error.h"
#include "runtime/program_end.h"
#include "shell/command_line.h"
#include "shell/teletype.h"

namespace console {
namespace {

using runtime::ascii::carriage_return;
using runtime::ascii::line_feed;

// Sends program output to the redirected sink when there is one, otherwise to an in-memory screen
// that reaches the display only through present(). Keys are taken by polling, so a waiting loop
// presents first and then sleeps. Line input and child programs build on both paths, and a child's
// output is drawn on the screen even when standard output is redirected.
constexpr std::string_view redo_text = "Redo from start";

// The terminal handed to a child for as long as it runs: back in the program's mode on every way
// out, also when drawing the child's output fails.
class ChildOnTerminal {
 public:
  explicit ChildOnTerminal(display::Display& display) : display_(display) { display_.suspend(); }
  ~ChildOnTerminal() { display_.resume(); }
  // A copy would resume the display a second time, so copying is ruled out.
  ChildOnTerminal(const ChildOnTerminal&) = delete;
  ChildOnTerminal& operator=(const ChildOnTerminal&) = delete;

 private:
  display::Display& display_;
};

}  // namespace

Console::Console(keys::KeyInput& keys, display::Display& display, display::TextSink* redirected, shell::ProgramRunner* programs)
    : keys_(keys), display_(display), programs_(programs) {
  if (redirected != nullptr) redirected_.emplace(*redirected);
}

void Console::print_text(std::string_view text, bool line_end) {
  if (redirected_) {
    redirected_->add(text);
    if (line_end) redirected_->add(runtime::crlf);
    return;
  }
  screen_.print_text(text, line_end);
}

// The space comes before any line end and keeps the next text apart from the number.
void Console::print_number(float value, bool line_end) {
  std::string text(numtext::number_text(value).view());
  text += ' ';
  print_text(text, line_end);
}

void Console::print_texts_on_screen(std::initializer_list<std::string_view> texts) {
  std::size_t left = texts.size();
  // The countdown gives only the last text the line end: for three texts `left` becomes 2, 1, 0.
  // An empty list prints nothing.
  for (std::string_view text : texts) screen_.print_text(text, --left == 0);
}

void Console::clear_screen() { screen_.clear_screen(); }

void Console::move_cursor(int row, int col) { screen_.move_cursor(row, col); }

keys::Key Console::poll_key() {
  if (keys_.ended()) throw runtime::EndProgram{};
  const keys::Key key = take_key();
  return key.is_unknown_character() ? keys::Key{} : key;
}

keys::Key Console::take_key() {
  const keys::Key key = keys_.poll();
  if (key.empty() || keys_.is_keyboard()) return key;
  const bool after_carriage_return = after_carriage_return_;
  // Updated on every redirected key but not on an empty poll, so CR and LF still pair when they
  // arrive in separate polls. CR LF LF gives Enter, the empty key, Enter.
  after_carriage_return_ = key == keys::Key::character(carriage_return);
  if (key != keys::Key::character(line_feed)) return key;
  return after_carriage_return ? keys::Key{} : keys::Key::character(carriage_return);
}

keys::Key Console::wait_key() {
  for (;;) {
    present();
    const keys::Key key = poll_key();
    if (!key.empty()) return key;
    keys_.wait();
  }
}

std::string Console::input_line(std::string_view prompt) {
  for (;;) {
    if (output_redirected()) {
      write_at_cursor(prompt);
    } else {
      for (char c : prompt) screen_.write_glyph(static_cast<std::uint8_t>(c));
    }
    const std::string line = LineSession(*this).edit();
    // Done even under redirection, because the line was edited on the screen; the sink then gets
    // its own copy of the line.
    screen_.line_end();
    if (output_redirected()) {
      write_at_cursor(line);
      write_line_end();
    }
    if (auto field = editor::take_field(line)) return *std::move(field);
    write_line_end();
    write_at_cursor(redo_text);
    write_line_end();
  }
}

void Console::run_shell(std::string_view command) {
  // Checked before the cursor or terminal is touched, so this failure leaves nothing to undo.
  if (command.size() > shell::max_command_length || programs_ == nullptr) {
    runtime::raise_error(runtime::illegal_function_call);
  }

  // Saved for the failure path only; after a normal run the cursor ends up hidden.
  const bool was_visible = screen_.cursor_visible();
  const screen::CursorShape was_shape = screen_.cursor_shape();
  screen_.set_cursor(true, screen::CursorShape::underline);
  // Redirected text still batched must go out before the child starts, or it could appear after
  // the child's own output.
  present();

  // Declared outside the try block, so the terminal is resumed last, after the cursor changes of
  // either path.
  const ChildOnTerminal child_on_terminal(display_);
  shell::Teletype teletype(screen_);
  try {
    programs_->run(command, [&](std::string_view output) {
      teletype.feed(output);
      present();
    });
  } catch (...) {
    screen_.set_cursor(was_visible, was_shape);
    throw;
  }
  teletype.finish();

  // The child's cursor is the screen's; row 25 lies outside the text window, so a line end
  // brings the cursor back into it.
  screen_.set_cursor(false);
  if (screen_.row() == screen::screen_rows) screen_.line_end();
}

void Console::write_at_cursor(std::string_view text) {
  if (redirected_) {
    redirected_->add(text);
    return;
  }
  for (char c : text) screen_.write_byte(static_cast<std::uint8_t>(c));
}

void Console::write_line_end() {
  if (redirected_) {
    redirected_->add(runtime::crlf);
    return;
  }
  screen_.line_end();
}

void Console::present() {
  if (redirected_) redirected_->write_out();
  display_.present(screen_);
}

void Console::restore() {
  // The call is a toggle, so without the test it would switch the line on.
  if (screen_.function_key_line()) screen_.toggle_function_key_line();
  present();
  display_.restore();
}

}  // namespace console
