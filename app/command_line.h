// The command line: --help and --version answer with a text and end the program before anything
// touches the terminal; every other argument is ignored.
#pragma once

#include <optional>
#include <string_view>

namespace app {

// The usage: what the program does, its keys, the files it reads and writes, its exit status.
extern const std::string_view usage_text;
// The program's name and version, one line.
extern const std::string_view version_text;

// The text that the arguments after argv[0] ask for instead of a run: the first "--help" or
// "--version" decides; without either, none (the program runs).
std::optional<std::string_view> command_line_answer(int argc, const char* const argv[]);

// Writes `text` whole to `fd` and gives the exit status: 0, or 1 when it could not all be
// written (a closed or full standard output), with a line on standard error saying why.
int write_answer(int fd, std::string_view text);

}  // namespace app
