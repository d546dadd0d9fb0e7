#include "numtext/seven_digits.h"

#include <array>
#include <bit>

namespace numtext {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint32_t kLowest7 = 1'000'000;
constexpr std::uint32_t kBeyond7 = 10'000'000;

// 5^0 .. 5^52: enough to scale the smallest subnormal up to 7 integer digits.
constexpr auto kPowersOfFive = [] {
  std::array<u128, 53> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// 10^0 .. 10^32: enough to scale the largest float down to 7 integer digits.
constexpr auto kPowersOfTen = [] {
  std::array<u128, 33> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// floor(m x 2^e2 x 10^j) with a flag for a remainder of at least one half, exactly.
struct Scaled {
  std::uint64_t quotient;
  bool round_up;
};

// m x 2^e2 x 10^j for j >= 0: m x 5^j is at most 143 bits, kept as a 128-bit low part and
// a 64-bit top; the power of two then shifts it, and the bits shifted out are the remainder.
Scaled scale_up(std::uint32_t m, int e2, int j) {
  const u128 five = kPowersOfFive[j];
  const u128 low_product = u128{m} * static_cast<std::uint64_t>(five);
  const u128 high_product = u128{m} * static_cast<std::uint64_t>(five >> 64);
  const u128 low = low_product + (high_product << 64);
  const u128 top = (high_product >> 64) + (low < low_product ? 1 : 0);
  const int shift = e2 + j;
  if (shift >= 0) return {static_cast<std::uint64_t>(low << shift), false};
  // A right shift: the quotient has at most 24 bits and the shift lies below 128 for floats.
  const int s = -shift;
  const u128 quotient = (low >> s) | (top << (128 - s));
  const u128 half = u128{1} << (s - 1);
  const u128 remainder = low & ((u128{1} << s) - 1);
  return {static_cast<std::uint64_t>(quotient), remainder >= half};
}

// m x 2^e2 / 10^-j for j < 0, where the value is an integer (e2 >= 0: every float of 10^7 or
// more has a non-negative binary exponent).
Scaled scale_down(std::uint32_t m, int e2, int j) {
  const u128 n = u128{m} << e2;
  const u128 divisor = kPowersOfTen[-j];
  if ((n >> 64) == 0) {
    const auto n64 = static_cast<std::uint64_t>(n);
    const auto d64 = static_cast<std::uint64_t>(divisor);
    const std::uint64_t q = n64 / d64;
    return {q, 2 * (n64 - q * d64) >= d64};
  }
  const u128 q = n / divisor;
  return {static_cast<std::uint64_t>(q), 2 * (n - q * divisor) >= divisor};
}

// floor(m x 2^e2 x 10^j) and its rounding flag.
Scaled scale(std::uint32_t m, int e2, int j) {
  return j >= 0 ? scale_up(m, e2, j) : scale_down(m, e2, j);
}

}  // namespace

// The exact value rounded to 7 digits, half away from zero, trailing zeros dropped.
SevenDigits seven_digits(std::uint32_t bits) {
  const std::uint32_t field = bits >> 23;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (field == 0 && fraction == 0) return {0, 0};
  const std::uint32_t m = field == 0 ? fraction : fraction | 0x800000;
  const int e2 = field == 0 ? -149 : static_cast<int>(field) - 150;
  // The value lies in [2^b, 2^(b+1)); floor(b log10 2) is its decimal exponent or one less,
  // so the first scale gives 7 or 8 integer digits.
  const int b = e2 + std::bit_width(m) - 1;
  int j = 6 - ((b * 78913) >> 18);
  Scaled s = scale(m, e2, j);
  if (s.quotient >= kBeyond7) s = scale(m, e2, --j);
  auto digits = static_cast<std::uint32_t>(s.quotient) + (s.round_up ? 1 : 0);
  if (digits == kBeyond7) {
    digits = kLowest7;
    --j;
  }
  int power = -j;
  while (digits % 10 == 0) {
    digits /= 10;
    ++power;
  }
  return {digits, power};
}

}  // namespace numtext
