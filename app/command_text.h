// The texts of the commands for scripts: a file's bytes shown in the locale's character set, the
// failure line, and the score file named by a NAME argument.
#pragma once

#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "app/script_commands.h"
#include "runtime/error.h"

namespace app {

// Runs `step` on the files; the code of the run-time error it raised (memory running out is the
// program's error 14), every channel closed then, or none.
template <typename Step>
std::optional<int> error_of(CommandContext& context, Step&& step) {
  int code = 0;
  try {
    step();
    return std::nullopt;
  } catch (const runtime::RuntimeError& e) {
    code = e.code();
  } catch (const std::bad_alloc&) {
    code = runtime::out_of_string_space;
  }
  try {
    context.channels.close_all();
  } catch (const runtime::RuntimeError&) {
    // Only an output channel can fail to close, and the commands that show files write none.
  }
  return code;
}

// Appends `bytes` (code page 437, as a file holds them) to `out` as the screen shows them:
// each byte as its glyph in the locale's character set, '?' where the set has none. No byte of
// a file reaches standard output as a control.
void append_shown(std::string& out, std::string_view bytes, const display::GlyphEncoding& glyphs);

// Writes "tallymoor: FILE: cause" and a line end to the failures; `file` in code page 437.
void report_failure(CommandContext& context, std::string_view file, std::string_view cause);

// The score file NAME names, formed as the file prompt forms it from the same typed line: read
// in the locale's character set, its one text field, cut to 8 characters, ".gs" appended. None,
// with the failure reported, when NAME holds a character code page 437 lacks, is not one field,
// or is empty.
std::optional<std::string> score_file_named(std::string_view name, CommandContext& context);

}  // namespace app
