// Creating a score file: the one creation of the missing-file dialog and of --create.
#pragma once

#include <chrono>
#include <string_view>

#include "files/channels.h"

namespace app {

// Creates the score file `name` for the game `game_name`: the header "GAME (filename:NAME)"
// (without any byte 1Ah of the game's name, which would end the file's data), the separator and
// the closing "1", written whole on `channel` and put in place only where no file of the name
// exists (58 otherwise), under the directory's merge lock; a kill at any moment leaves no file
// or the complete one.
void create_score_file(files::Channels& channels, std::string_view name, std::string_view game_name,
                       std::chrono::milliseconds wait, int channel);

}  // namespace app
