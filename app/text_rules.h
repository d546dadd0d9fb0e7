// The program's text operations on byte strings.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The letters a to z made A to Z; every other byte left as it is.
std::string upper_case(std::string_view text);

}  // namespace app
