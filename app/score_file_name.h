// A score file's name as the file prompt forms it from the answer: its first 8 characters, then
// the extension ".gs". The commands for scripts form it from their NAME the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::size_t name_length = 8;
inline constexpr std::string_view score_extension = ".gs";

// Keeps the first 8 characters of `answer`.
void cut_to_name_length(std::string& answer);

// Appends ".gs" to the cut answer.
void append_extension(std::string& name);

}  // namespace app
