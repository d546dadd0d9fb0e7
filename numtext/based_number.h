// The ampersand forms of a number: &H hexadecimal, &O and & octal.
#pragma once

#include <string_view>

namespace numtext {

// The value of the ampersand number at the start of `text` (which begins with '&'), with its
// type character checked.
double based_number(std::string_view text);

}  // namespace numtext
