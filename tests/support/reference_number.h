// The reading of a number from text by the rules, for checking parse_number: written apart from
// the program's code, plainly, with the value computed in exact arithmetic on the digits and the
// exponent, then rounded once to the nearest double.
#pragma once

#include <string_view>

namespace reference {

// What reading a text gives: the value, or the run-time error raised instead.
struct Reading {
  double value = 0;
  int error = 0;  // 0, 6 (Overflow) or 13 (Type mismatch)
};

// The number at the start of `text`, as parse_number must read it.
Reading read_number(std::string_view text);

}  // namespace reference
