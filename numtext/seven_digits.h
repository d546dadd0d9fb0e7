// The decimal digits of a single-precision magnitude rounded to 7 significant places.
#pragma once

#include <cstdint>

namespace numtext {

// A magnitude written as digits x 10^power; `digits` has 1 to 7 decimal digits and no
// trailing zero (0 with power 0 for zero).
struct SevenDigits {
  std::uint32_t digits;
  int power;
};

// The exact value of the finite, non-negative float with bits `bits`, rounded to 7
// significant digits, half away from zero, trailing zeros dropped.
SevenDigits seven_digits(std::uint32_t bits);

}  // namespace numtext
