// Tallymoor's executable: the terminal, the keyboard and the files wired to the main module.
#include <unistd.h>

#include <csignal>
#include <memory>

#include "app/command_line.h"
#include "app/program.h"
#include "console/console.h"
#include "display/fd_text_sink.h"
#include "display/glyph_encoding.h"
#include "display/terminal.h"
#include "files/channels.h"
#include "keys/stream_key_input.h"
#include "keys/terminfo_keys.h"
#include "keys/tty_key_input.h"
#include "runtime/fatal_report.h"
#include "shell/child_process.h"

namespace {

// Keys from the terminal on standard input, woken when `display` wants redrawing, or the bytes
// of standard input one by one when it is redirected.
std::unique_ptr<console::KeyInput> open_keys(const console::Display& display) {
  if (isatty(STDIN_FILENO)) {
    auto keys =
        std::make_unique<console::TtyKeyInput>(STDIN_FILENO, console::terminfo_key_strings());
    keys->use_character_set(console::character_set_from_locale());
    keys->wake_on(display.wake_fd());
    return keys;
  }
  return std::make_unique<console::StreamKeyInput>(STDIN_FILENO);
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help and --version answer before anything touches the terminal.
  if (const auto answer = app::command_line_answer(argc, argv)) {
    return app::write_answer(STDOUT_FILENO, *answer);
  }

  // The locale is read only where it matters, for the terminal's character set.
  std::signal(SIGPIPE, SIG_IGN);

  console::OpenedDisplay output;
  try {
    output = console::open_display(STDOUT_FILENO);
  } catch (const console::TerminalSetupError& error) {
    console::write_all(STDOUT_FILENO, std::string(runtime::initialization_error) + "\r\n");
    console::write_all(STDERR_FILENO, std::string("tallymoor: ") + error.what() + "\n");
    return 0;
  }
  const auto keys = open_keys(*output.display);
  console::FdTextSink stdout_sink(STDOUT_FILENO);
  console::PtyRunner programs;
  programs.wake_on(output.display->wake_fd());
  console::Console console(*keys, *output.display,
                           output.output_redirected ? &stdout_sink : nullptr, &programs);
  files::Channels channels;
  app::Program program(console, channels);
  return program.run();
}
