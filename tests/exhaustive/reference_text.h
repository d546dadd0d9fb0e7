// An independent form of the number text, built from the C library's decimal digits.
#pragma once

#include <string>

namespace exhaustive {

// The 7-digit rounding of a finite float: digits without trailing zeros and the power of ten
// of the first digit.
struct ReferenceDigits {
  std::string digits;
  int exponent;
};

// The exact value of |v| rounded to 7 significant digits, half away from zero.
ReferenceDigits reference_digits(float v);

// The number text of `v` laid out from its reference_digits `r`.
std::string reference_text(float v, const ReferenceDigits& r);

// The single-precision value of the 7-digit rounding `r` of `v`, read as a double and rounded.
float reference_read_back(float v, const ReferenceDigits& r);

}  // namespace exhaustive
