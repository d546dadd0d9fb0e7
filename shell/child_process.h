// Running a program on a pseudo-terminal of the screen's size and handing its output over as it
// comes: the process side of the directory listing.
#pragma once

#include "shell/program_runner.h"

namespace console {

// Runs programs on a new pseudo-terminal each, in a session of their own: their standard output
// and error are the terminal's other side.
class PtyRunner final : public ProgramRunner {
 public:
  void run(const std::vector<std::string>& argv, const Output& on_output) override;
};

}  // namespace console
