// The command interpreter's seam: where a child program runs (a pseudo-terminal, a test's
// script) and how its output comes back.
#pragma once

#include <functional>
#include <string_view>

namespace shell {

class ProgramRunner {
 public:
  using Output = std::function<void(std::string_view)>;

  virtual ~ProgramRunner() = default;

  // Runs `command` through the command interpreter (interpreter_argv, with COMSPEC as the
  // program's environment has it) with the program's environment, current directory and
  // standard input, on a terminal of 80 columns by 25 rows. Each piece of its output goes to
  // `on_output` as it arrives, until the program has ended; an empty piece only asks for the
  // display to be drawn again. When it cannot be started, raises the error of
  // start_failure_error and nothing has been run.
  virtual void run(std::string_view command, const Output& on_output) = 0;
};

}  // namespace shell
