// The powers of ten that bring a float to 7 integer digits, one pair per binary exponent, as
// 64-bit fixed-point factors made at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/machine_word.h"

namespace numtext {

// A float here is m x 2^e with m normalised to [2^23, 2^24) (subnormals shifted up, their
// exponent lowered to match): e runs from -149 - 23 to 254 - 150.
inline constexpr int lowest_binary_exponent = -172;
inline constexpr int highest_binary_exponent = 104;

// The product m x factor holds the scaled value with this many bits after the point. 62 is the
// most that keeps every factor below 2^64: a factor is (scaled value / m) x 2^62, the scaled
// value is below 2 x 10^7 and m at least 2^23, and 2 x 10^7 / 2^23 < 2.39 < 4.
inline constexpr int fraction_bits = 62;

// For the floats of one binary exponent e: `seven` is 10^k x 2^(e + 62) and `tenth` is
// 10^(k-1) x 2^(e + 62), each rounded to the nearest integer, where 10^k brings the smallest
// float of the binade to 7 integer digits. m x seven lies in [10^6, 2 x 10^7) x 2^62; where it
// reaches 10^7, m x tenth is the 7-digit one. Rounding each factor to an integer puts the
// product at most m/2 from the exact scaled value.
struct BinadeScale {
  std::uint64_t seven;
  std::uint64_t tenth;
  int k;
};

using BinadeTable =
    std::array<BinadeScale, highest_binary_exponent - lowest_binary_exponent + 1>;

namespace binade_detail {

using runtime::u128;

// floor(b x log10 2) for -149 <= b <= 127, with log10 2 taken as 78913 / 2^18 (0.301029205),
// 8e-7 below the true 0.301029996: over that range b x (the error) stays below the distance of
// b x log10 2 from the nearest integer, so the floor comes out exact (checked by the
// static_assert on the table below).
constexpr int floor_log10_pow2(int b) { return (b * 78913) >> 18; }

// 5^k for 0 <= k <= 54 (5^54 < 2^126).
constexpr u128 pow5(int k) {
  u128 p = 1;
  for (int i = 0; i < k; ++i) p *= 5;
  return p;
}

// x / 2^s rounded to nearest (s > 0), or x x 2^-s (s <= 0).
constexpr u128 shift_rounded(u128 x, int s) {
  if (s <= 0) return x << -s;
  return (x >> s) + ((x >> (s - 1)) & 1);
}

// 2^n / d rounded to nearest, by long division one bit at a time (the quotient fits 64 bits).
constexpr u128 divide_power_of_two(int n, u128 d) {
  u128 quotient = 0;
  u128 remainder = 0;
  for (int bit = n; bit >= 0; --bit) {
    remainder = (remainder << 1) | (bit == n ? 1 : 0);
    quotient <<= 1;
    if (remainder >= d) {
      remainder -= d;
      quotient |= 1;
    }
  }
  return quotient + (2 * remainder >= d ? 1 : 0);
}

// 10^k x 2^n rounded to an integer: 5^k x 2^(k + n) for k >= 0, 2^(k + n) / 5^-k otherwise.
constexpr std::uint64_t fixed_power_of_ten(int k, int n) {
  const u128 value =
      k >= 0 ? shift_rounded(pow5(k), -(k + n)) : divide_power_of_two(k + n, pow5(-k));
  if ((value >> 64) != 0) throw "a scale factor needs more than 64 bits";
  return static_cast<std::uint64_t>(value);
}

constexpr BinadeTable make() {
  BinadeTable table{};
  for (int e = lowest_binary_exponent; e <= highest_binary_exponent; ++e) {
    // The binade is [2^b, 2^(b+1)) with b = e + 23. Its smallest float, 2^b, is at least 10^p
    // for p = floor(b x log10 2), so 10^k with k = 6 - p brings it to at least 10^6.
    const int k = 6 - floor_log10_pow2(e + 23);
    table[static_cast<std::size_t>(e - lowest_binary_exponent)] = {
        fixed_power_of_ten(k, e + fraction_bits), fixed_power_of_ten(k - 1, e + fraction_bits),
        k};
  }
  return table;
}

// True when every binade's products stay in the range the formatter relies on: the smallest m
// gives at least 999999 (10^6 less the rounding of the factor), the largest below 2 x 10^7.
constexpr bool covers_seven_digits(const BinadeTable& table) {
  for (const BinadeScale& scale : table) {
    const u128 lowest = (u128{1} << 23) * scale.seven;
    const u128 highest = ((u128{1} << 24) - 1) * scale.seven;
    if ((lowest >> fraction_bits) < 999'999 || (highest >> fraction_bits) >= 20'000'000) {
      return false;
    }
  }
  return true;
}

}  // namespace binade_detail

// Indexed by e - lowest_binary_exponent.
inline constexpr BinadeTable binade_scales = binade_detail::make();

static_assert(binade_detail::covers_seven_digits(binade_scales));

}  // namespace numtext
