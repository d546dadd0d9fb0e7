// The cause of a command's failure in plain words, by run-time error code.
#pragma once

#include <string_view>

namespace app {

// What went wrong, for the failure line "tallymoor: FILE: cause".
std::string_view cause_of(int code);

}  // namespace app
