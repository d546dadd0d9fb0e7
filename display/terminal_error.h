// The failure to take over a terminal that exists: the program reports it as its run-time
// initialization error, followed by the cause (what()) on a line of standard error.
#pragma once

#include <stdexcept>
#include <string>

namespace display {

class TerminalSetupError : public std::runtime_error {
 public:
  explicit TerminalSetupError(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace display
