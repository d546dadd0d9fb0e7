// The commands for scripts: --list NAME, --best, --add NAME SCORE... and --create NAME GAME.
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

// --add NAME SCORE...: merges each SCORE into NAME's score file as the score prompt would and
// prints a line for each, "FILE: SCORE is number N of M"; a SCORE that is no number, below 1
// or not kept fails, after the ones before it were added.
int add_command(std::span<const std::string_view> arguments, CommandContext& context);

// --create NAME GAME: creates NAME's score file for the game GAME, never over an existing file.
int create_command(std::span<const std::string_view> arguments, CommandContext& context);

}  // namespace app
