// Running a program on a pseudo-terminal of the screen's size and handing its output over as it
// comes: the process side of the directory listing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The run-time error for a program that could not be started for the reason `err` (an errno
// value): 7 "Out of memory" for lack of memory or processes, 5 "Illegal function call" for any
// other.
int start_failure_error(int err);

// Runs the program at the path argv[0] (no PATH search) with the arguments `argv`, the
// program's environment, current directory and standard input; its standard output and error
// are a new pseudo-terminal of 80 columns by 25 rows. Each piece of output goes to `on_output`
// as it arrives, until the program has ended and the terminal is drained. Keyboard signals
// (SIGINT, SIGQUIT) do not reach this program meanwhile. When the program cannot be started,
// raises the error of start_failure_error, and nothing has been run.
void run_on_pty(const std::vector<std::string>& argv,
                const std::function<void(std::string_view)>& on_output);

}  // namespace console
