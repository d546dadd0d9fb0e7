// The type characters that may follow a number: # ! % &.
#pragma once

#include <string_view>

namespace numtext {

// What the type check needs to know of the number just read.
struct NumberShape {
  bool has_digit;      // at least one mantissa digit
  bool is_integral;    // no point and no exponent letter
  double value;        // the value the range check applies to
};

// Checks the character at `rest`'s start (if any) as a type character for `number`; raises
// runtime::type_mismatch for % or & on a number they do not fit.
void check_type_character(std::string_view rest, const NumberShape& number);

}  // namespace numtext
