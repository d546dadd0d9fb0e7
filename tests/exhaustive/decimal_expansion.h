// The exact decimal expansion of a float, kept as a big integer in base 10^9 and stepped from
// one float to the next of the same binary exponent by adding the spacing between them.
#pragma once

#include <array>
#include <cstdint>

namespace exhaustive {

// The 7-digit rounding of a magnitude: `count` digits (1 to 7, no trailing zero but the
// single 0 of zero) and the power of ten of the first one.
struct ReferenceDigits {
  char digits[7];
  int count;
  int exponent;
};

// A float magnitude m x 2^e as the integer m x 5^-e with -e digits after the point (e < 0),
// or as the integer m x 2^e (e >= 0).
class DecimalExpansion {
 public:
  // Starts at the finite, non-negative float with bits `bits`.
  void start(std::uint32_t bits);
  // Moves to the next float up; at the end of a binary exponent, starts afresh.
  void next();
  // The bits of the current float.
  std::uint32_t bits() const { return bits_; }
  // The exact value rounded to 7 significant digits, half away from zero: up exactly when the
  // 8th significant digit is 5 or more.
  ReferenceDigits seven_digits() const;

 private:
  // 2^24 x 5^149, the largest integer held, has 112 digits.
  static constexpr int limbs_held = 13;
  using Limbs = std::array<std::uint32_t, limbs_held>;

  std::uint32_t bits_ = 0;
  Limbs value_{};
  int value_size_ = 0;  // limbs in use, the highest non-zero
  Limbs spacing_{};     // 5^-e or 2^e: the value of one unit of m
  int spacing_size_ = 0;
  int point_ = 0;  // digits after the decimal point
};

}  // namespace exhaustive
