// The commands for scripts: each works on the score files of the current directory without the
// screen, through the same file channels, name rules and listing lines as the full-screen
// program, writes its results in the locale's character set and gives the exit status. A failure
// is one line on the failures' sink, "tallymoor: FILE: cause", and exit status 1.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>

#include "display/glyph_encoding.h"
#include "display/text_sink.h"
#include "files/channels.h"
#include "files/directory_lock.h"
#include "screen/charset.h"

namespace app {

// What a command works with.
struct CommandContext {
  files::Channels& channels;
  // The locale's character set, in which the arguments are read as typed keys are; null in the
  // C and POSIX locales, where their bytes stand.
  const screen::CharacterSet* argument_set;
  // The glyphs of the locale's character set: a file's bytes are shown as the screen shows them.
  const display::GlyphEncoding& glyphs;
  display::TextSink& results;   // standard output
  display::TextSink& failures;  // standard error
  // How long a merge or a creation waits for another copy's lock on the directory.
  std::chrono::milliseconds lock_wait = files::default_lock_wait;
};

// A command: its option, how many arguments it takes, and what runs it; `run` gives the exit
// status.
struct ScriptCommand {
  std::string_view option;
  std::size_t least_arguments;
  std::size_t most_arguments;
  int (*run)(std::span<const std::string_view> arguments, CommandContext& context);
};

// The command of `option`; null when there is none.
const ScriptCommand* find_command(std::string_view option);

}  // namespace app
