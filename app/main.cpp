// Tallymoor's executable: the terminal, the keyboard and the files wired to the main module, or
// to a command for scripts.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/program.h"
#include "app/result_stream.h"
#include "app/script_commands.h"
#include "console/console.h"
#include "display/fd_text_sink.h"
#include "display/glyph_encoding.h"
#include "display/glyph_text_sink.h"
#include "display/locale_charset.h"
#include "display/terminal.h"
#include "files/channels.h"
#include "keys/stream_key_input.h"
#include "keys/terminfo_keys.h"
#include "keys/tty_key_input.h"
#include "posix/write_all.h"
#include "runtime/fatal_report.h"
#include "shell/child_process.h"

namespace {

// Keys from the terminal on standard input, woken when `display` wants redrawing, or the bytes
// of standard input one by one when it is redirected; both read in the locale's character set,
// redirected bytes as they stand in the C and POSIX locales.
std::unique_ptr<keys::KeyInput> open_keys(const display::Display& display,
                                             const display::LocaleCharacterSet& locale) {
  if (isatty(STDIN_FILENO)) {
    auto keys =
        std::make_unique<keys::TtyKeyInput>(STDIN_FILENO, keys::terminfo_key_strings());
    keys->use_character_set(locale.set);
    keys->wake_on(display.wake_fd());
    return keys;
  }
  auto keys = std::make_unique<keys::StreamKeyInput>(STDIN_FILENO);
  if (!locale.c_or_posix) keys->use_character_set(locale.set);
  return keys;
}

// A command for scripts, with its arguments read in the locale's character set (as they stand
// in the C and POSIX locales) and its results written with `glyphs`.
int run_command(const app::Invocation& invocation, const display::LocaleCharacterSet& locale,
                const display::GlyphEncoding& glyphs) {
  files::Channels channels;
  app::ResultStream results(STDOUT_FILENO);
  display::FdTextSink failures(STDERR_FILENO);
  app::CommandContext context{channels, locale.c_or_posix ? nullptr : &locale.set, glyphs,
                              results, failures};
  return results.finish(invocation.command->run(invocation.arguments, context));
}

}  // namespace

int main(int argc, char* argv[]) {
  // The options and the commands answer before anything touches the terminal.
  const app::Invocation invocation = app::read_command_line(argc, argv);
  switch (invocation.kind) {
    case app::Invocation::Kind::answer:
      return app::write_answer(STDOUT_FILENO, invocation.answer);
    case app::Invocation::Kind::usage_error:
      posix::write_all(STDERR_FILENO, app::usage_line);
      return app::usage_error_status;
    case app::Invocation::Kind::command:
    case app::Invocation::Kind::run:
      break;
  }

  // A reader of standard output that goes away makes the writes fail and the rest be lost,
  // instead of killing the program before it gives the terminal back.
  std::signal(SIGPIPE, SIG_IGN);
  // The locale's character set, read once: the arguments and the keys are read in it, the
  // glyphs drawn in it.
  const display::LocaleCharacterSet locale = display::read_locale_character_set();
  const display::GlyphEncoding glyphs(locale.set);
  if (invocation.kind == app::Invocation::Kind::command) {
    return run_command(invocation, locale, glyphs);
  }

  display::OpenedDisplay output;
  try {
    output = display::open_display(glyphs, STDOUT_FILENO);
  } catch (const display::TerminalSetupError& error) {
    posix::write_all(STDOUT_FILENO, std::string(runtime::initialization_error) + "\r\n");
    posix::write_all(STDERR_FILENO, std::string("tallymoor: ") + error.what() + "\n");
    return EXIT_FAILURE;
  }
  const auto keys = open_keys(*output.display, locale);
  // Redirected output in the locale's character set: its high bytes as their glyphs, except in
  // the C and POSIX locales, where they stand.
  display::FdTextSink stdout_sink(STDOUT_FILENO);
  std::optional<display::GlyphTextSink> stdout_in_locale;
  display::TextSink* redirected = nullptr;
  if (output.output_redirected) {
    redirected = &stdout_sink;
    if (!locale.c_or_posix) redirected = &stdout_in_locale.emplace(stdout_sink, glyphs);
  }
  shell::PtyRunner programs;
  programs.wake_on(output.display->wake_fd());
  console::Console console(*keys, *output.display, redirected, &programs);
  files::Channels channels;
  app::Program program(console, channels);
  return program.run();
}
