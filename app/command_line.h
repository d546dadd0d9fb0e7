// The command line: an option that answers with a text (--help, --version), a command for
// scripts (app/script_commands.h), or the full-screen program. The first argument that begins
// with "-" decides; the arguments before it are ignored, and those after a command are its own.
// An argument beginning with "-" that is no option, or a command given the wrong number of
// arguments, is a usage error.
#pragma once

#include <string_view>
#include <vector>

#include "app/script_commands.h"

namespace app {

// The usage: what the program does, its keys, the files it reads and writes, its commands and
// its exit status.
extern const std::string_view usage_text;
// The usage in one line, written to standard error for a usage error.
extern const std::string_view usage_line;
// The program's name and version, one line.
extern const std::string_view version_text;

// The exit status of a usage error.
inline constexpr int usage_error_status = 2;

// What the arguments ask for.
struct Invocation {
  enum class Kind { run, answer, command, usage_error };
  Kind kind = Kind::run;
  std::string_view answer;                 // answer: the text for standard output
  const ScriptCommand* command = nullptr;  // command: which one
  std::vector<std::string_view> arguments; // command: its arguments
};

// Reads the arguments after argv[0].
Invocation read_command_line(int argc, const char* const argv[]);

// Writes `text` whole to `fd` and gives the exit status: 0, or 1 when it could not all be
// written (a closed or full standard output), with a line on standard error saying why.
int write_answer(int fd, std::string_view text);

}  // namespace app
