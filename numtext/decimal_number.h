// The decimal form of a number: sign, digits with one point, exponent E or D.
#pragma once

#include <string_view>

namespace numtext {

// The value of the decimal number at the start of `text` (leading blanks already skipped),
// with its type character checked; 0 when the text holds no mantissa digit.
double decimal_number(std::string_view text);

}  // namespace numtext
