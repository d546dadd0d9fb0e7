// The table of the commands for scripts.
#include "app/script_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/score_commands.h"

namespace app {
namespace {

// Maps each option to its least and most argument counts and its handler; SIZE_MAX leaves --add
// without an upper limit.
constexpr std::array<ScriptCommand, 4> script_commands{{
    {"--list", 1, 1, list_command},
    {"--best", 0, 0, best_command},
    {"--add", 2, SIZE_MAX, add_command},
    {"--create", 2, 2, create_command},
}};

}  // namespace

const ScriptCommand* find_command(std::string_view option) {
  const auto found = std::find_if(script_commands.begin(), script_commands.end(),
                                  [option](const ScriptCommand& c) { return c.option == option; });
  // The pointer is into the static table, so it stays valid and the caller must not free it.
  return found == script_commands.end() ? nullptr : &*found;
}

}  // namespace app
