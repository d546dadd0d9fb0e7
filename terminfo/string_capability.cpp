// tigetstr's two answers for a string that is not there.
#include "terminfo/string_capability.h"

#include <curses.h>
#include <term.h>

namespace terminfo {

std::optional<std::string> string_capability(const char* name) {
  const char* value = tigetstr(name);
  // Null: the terminal lacks it; -1: no string capability has that name.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
  return std::string(value);
}

}  // namespace terminfo
