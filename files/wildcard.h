// Matching file names against a pattern with '*' and '?'.
#pragma once

#include <string_view>

namespace files {

// True when `name` matches `pattern`, letters compared without case: '*' stands for any run of
// characters, '?' for any one character. Hidden names (starting with a point) never match.
bool matches_pattern(std::string_view name, std::string_view pattern);

}  // namespace files
