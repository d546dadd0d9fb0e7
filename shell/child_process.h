// Running a program on a pseudo-terminal of the screen's size and handing its output over as it
// comes: the process side of the directory listing.
#pragma once

#include "shell/program_runner.h"

namespace shell {

// Runs programs on a new pseudo-terminal each, in a session of their own: their standard output
// and error are the terminal's other side.
class PtyRunner final : public ProgramRunner {
 public:
  // While a program runs, also hands an empty piece of output to `on_output` whenever `fd`
  // turns readable: the display's wake descriptor, so that a resized terminal or a program
  // continued after a stop is drawn again while the child writes nothing.
  void wake_on(int fd) { wake_fd_ = fd; }

  void run(std::string_view command, const Output& on_output) override;

 private:
  int wake_fd_ = -1;
};

}  // namespace shell
