// The directory listing: one command line through the command interpreter, its output drawn on
// the screen while it runs.
#include "console/console.h"

#include <string>
#include <vector>

#include "runtime/error.h"
#include "shell/command_line.h"
#include "shell/teletype.h"

namespace console {

// Runs `command` through the interpreter with the cursor shown, drawing its output as it comes.
void Console::run_shell(std::string_view command) {
  if (command.size() > max_command_length || programs_ == nullptr) {
    runtime::raise_error(runtime::illegal_function_call);
  }
  const std::vector<std::string> argv = interpreter_argv(command);

  const bool was_visible = screen_.cursor_visible();
  const CursorShape was_shape = screen_.cursor_shape();
  screen_.set_cursor(true, CursorShape::underline);
  present();
  display_.suspend();

  Teletype teletype(screen_);
  try {
    programs_->run(argv, [&](std::string_view output) {
      teletype.feed(output);
      present();
    });
  } catch (const runtime::RuntimeError&) {
    screen_.set_cursor(was_visible, was_shape);
    display_.resume();
    throw;
  }
  teletype.finish();

  // The child's cursor is the screen's; row 25 lies outside the text window, so a line end
  // brings the cursor back into it.
  screen_.set_cursor(false);
  if (screen_.row() == screen_rows) screen_.line_end();
  display_.resume();
}

}  // namespace console
