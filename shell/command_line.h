// The command line of the directory listing: the interpreter that runs it, its length limit, and
// the error for an interpreter that cannot be started.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The longest command line the interpreter takes.
inline constexpr std::size_t max_command_length = 124;

// The interpreter and its arguments for `command`: the program `comspec` names (the value of
// COMSPEC) with /C, or, without one (null), the POSIX shell with -c.
std::vector<std::string> interpreter_argv(const char* comspec, std::string_view command);

// The run-time error for a program that could not be started for the reason `err` (an errno
// value): 7 "Out of memory" for lack of memory or processes, 5 "Illegal function call" for any
// other.
int start_failure_error(int err);

}  // namespace shell
