// The commands that show score files: --list NAME and --best.
#pragma once

#include <span>
#include <string_view>

#include "app/script_commands.h"

namespace app {

// --list NAME: the lines the listing shows for NAME's score file, every entry, without pages.
int list_command(std::span<const std::string_view> arguments, CommandContext& context);

// --best: one line for each score file of the directory, in the order of their names: the
// file's name, its best score, its number of scores and its header as the listing shows it, in
// aligned columns; a file that cannot be read with the cause instead.
int best_command(std::span<const std::string_view> arguments, CommandContext& context);

}  // namespace app
