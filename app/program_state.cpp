// The line table's entries.
#include "app/program_state.h"

namespace app {

const std::string& ProgramState::line(std::size_t i) const {
  static const std::string empty;
  return i < line_table.size() ? line_table[i] : empty;
}

}  // namespace app
