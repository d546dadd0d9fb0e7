// Reading a number from text: decimal numbers with optional exponent, the &H/&O forms and the
// type characters # ! % &.
#pragma once

#include <string_view>

namespace numtext {

// The double-precision value of the number at the start of `text`; 0 when there is none.
// Raises runtime::overflow at or beyond the double range and runtime::type_mismatch for a
// type character that does not fit the number.
double parse_number(std::string_view text);

}  // namespace numtext
