// The decimal digits of a single-precision magnitude rounded to 7 significant places.
#pragma once

#include <bit>
#include <cstdint>

#include "numtext/binade_scales.h"
#include "numtext/exact_scaling.h"
#include "runtime/machine_word.h"

namespace numtext {

// A magnitude written as digits x 10^(exponent - 6): `digits` has exactly 7 decimal digits
// (1000000 to 9999999, trailing zeros kept), `exponent` is the power of ten of the first one.
struct SevenDigits {
  std::uint32_t digits;
  int exponent;
};

namespace seven_digits_detail {

using runtime::u128;

constexpr std::uint32_t lowest_seven_digits = 1'000'000;
constexpr std::uint32_t beyond_seven_digits = 10'000'000;
constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
constexpr std::uint64_t half = std::uint64_t{1} << (fraction_bits - 1);

}  // namespace seven_digits_detail

// The exact value of the finite, non-zero, non-negative float with bits `bits`, rounded to 7
// significant digits, half away from zero. (Inline: it is most of the formatter's work.)
//
// The significand times the binade's factor gives the scaled value with 62 fraction bits, at
// most m/2 from the exact one. A fraction further than m from one half rounds the same way
// as the exact value would; closer than that (exact ties and a few near ones), the scaling
// is done again in exact arithmetic.
inline SevenDigits seven_digits(std::uint32_t bits) {
  using namespace seven_digits_detail;
  const std::uint32_t field = bits >> 23;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  std::uint32_t m = fraction | 0x800000;
  int e2 = static_cast<int>(field) - 150;
  if (field == 0) {
    const int shift = std::countl_zero(fraction) - 8;
    m = fraction << shift;
    e2 = -149 - shift;
  }
  const BinadeScale& scale = binade_scales[static_cast<std::size_t>(e2 - lowest_binary_exponent)];
  // Both products, then a choice without a branch: 10^7 x 2^62 is 2500000 x 2^64, so the
  // upper word alone tells whether m x seven reaches 8 digits.
  const u128 seven = u128{m} * scale.seven;
  const u128 tenth = u128{m} * scale.tenth;
  const bool eight_digits = static_cast<std::uint64_t>(seven >> 64) >= beyond_seven_digits / 4;
  const u128 product = eight_digits ? tenth : seven;
  int k = scale.k - (eight_digits ? 1 : 0);
  auto digits = static_cast<std::uint32_t>(product >> fraction_bits);
  const std::uint64_t tail = static_cast<std::uint64_t>(product) & fraction_mask;
  if (tail - (half - m) <= 2 * std::uint64_t{m}) {
    const ExactScale exact = scale_exactly(m, e2, k);
    digits = static_cast<std::uint32_t>(exact.quotient) + (exact.round_up ? 1 : 0);
  } else {
    digits += tail >= half ? 1 : 0;
  }
  if (digits == beyond_seven_digits) {
    digits = lowest_seven_digits;
    --k;
  }
  return {digits, 6 - k};
}

}  // namespace numtext
