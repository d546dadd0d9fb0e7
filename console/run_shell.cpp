// The directory listing: one command line through the command interpreter, its output drawn on
// the screen while it runs.
#include "console/console.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/child_process.h"
#include "shell/teletype.h"
#include "runtime/error.h"

namespace console {
namespace {

constexpr std::size_t max_command_length = 124;

// The interpreter and its arguments for `command`: the program named by COMSPEC with /C, or,
// without COMSPEC, the POSIX shell with -c.
std::vector<std::string> interpreter_argv(std::string_view command) {
  if (const char* comspec = std::getenv("COMSPEC")) return {comspec, "/C", std::string(command)};
  return {"/bin/sh", "-c", std::string(command)};
}

}  // namespace

// Runs `command` through the interpreter with the cursor shown, drawing its output as it comes.
void Console::run_shell(std::string_view command) {
  if (command.size() > max_command_length) runtime::raise_error(runtime::illegal_function_call);
  const std::vector<std::string> argv = interpreter_argv(command);

  const bool was_visible = screen_.cursor_visible();
  const CursorShape was_shape = screen_.cursor_shape();
  screen_.set_cursor(true, CursorShape::underline);
  present();
  display_.suspend();

  Teletype teletype(screen_);
  try {
    run_on_pty(argv, [&](std::string_view output) {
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
