// Reading a number from text: decimal numbers with optional exponent, the &H/&O forms and the
// type characters # ! % &.
#pragma once

#include <optional>
#include <string_view>

#include "numtext/detail/whole_number.h"

namespace numtext {

namespace detail {
// parse_number for every text its fast path leaves.
double parse_number_otherwise(std::string_view text);
}  // namespace detail

// The double-precision value of the number at the start of `text`; 0 when there is none.
// Raises runtime::overflow at or beyond the double range and runtime::type_mismatch for a
// type character that does not fit the number. A score file's line, " 12345 ", is read inline
// (detail/whole_number.h); every other text in parse_number.cpp.
inline double parse_number(std::string_view text) {
  if (const std::optional<double> whole = detail::whole_number(text)) return *whole;
  return detail::parse_number_otherwise(text);
}

}  // namespace numtext
