// The string capabilities of the terminal description in use, as terminfo answers for them.
#pragma once

#include <optional>
#include <string>

namespace terminfo {

// The string capability `name` of the current terminal description (set up with setupterm);
// nothing when the terminal lacks it or `name` is no string capability.
std::optional<std::string> string_capability(const char* name);

}  // namespace terminfo
