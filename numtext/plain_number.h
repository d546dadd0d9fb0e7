// The shapes of number the program writes itself, read without the general scanner.
#pragma once

#include <optional>
#include <string_view>

namespace numtext {

// The value of `text` (leading blanks already skipped) when it is a plain number: an optional
// minus sign, 1 to 17 digits with at most one point among them, an optional E with an optional
// sign and 1 to 3 digits, then nothing but blanks; the value is the one the full rules give.
// Empty for every other text, and for values out of range, which the full rules report.
std::optional<double> plain_number(std::string_view text);

}  // namespace numtext
