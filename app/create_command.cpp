// --create NAME GAME: NAME's file made for the game GAME as the missing-file dialog makes it.
#include <cstdlib>
#include <optional>
#include <string>

#include "app/command_text.h"
#include "app/failure_causes.h"
#include "app/score_commands.h"
#include "app/score_creation.h"
#include "keys/stream_keys.h"

namespace app {

// The game's name is taken whole, commas and quotes included: the shell has already made it one
// argument.
int create_command(std::span<const std::string_view> arguments, CommandContext& context) {
  const std::optional<std::string> file = score_file_named(arguments[0], context);
  if (!file) return EXIT_FAILURE;
  const std::optional<std::string> game =
      keys::typed_bytes_of(arguments[1], context.argument_set);
  if (!game) {
    report_failure(context, *file, "the game's name holds a character that code page 437 lacks");
    return EXIT_FAILURE;
  }
  const std::optional<int> error = error_of(context, [&] {
    create_score_file(context.channels, *file, *game, context.lock_wait, 1);
  });
  if (error) {
    report_failure(context, *file, cause_of(*error));
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace app
