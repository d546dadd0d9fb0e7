#include "numtext/exact_scaling.h"

#include <array>
#include <cstddef>

#include "runtime/machine_word.h"

namespace numtext {
namespace {

using runtime::u128;

// 5^0 .. 5^52: enough to scale the smallest subnormal up to 7 integer digits.
constexpr auto powers_of_five = [] {
  std::array<u128, 53> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// 10^0 .. 10^33: enough to scale the largest float down to 7 integer digits.
constexpr auto powers_of_ten = [] {
  std::array<u128, 34> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// m x 2^e2 x 10^j for j >= 0: m x 5^j is at most 143 bits, kept as a 128-bit low part and
// a 64-bit top; the power of two then shifts it, and the bits shifted out are the remainder.
ExactScale scale_up(std::uint32_t m, int e2, int j) {
  const u128 five = powers_of_five[j];
  const u128 low_product = u128{m} * static_cast<std::uint64_t>(five);
  const u128 high_product = u128{m} * static_cast<std::uint64_t>(five >> 64);
  const u128 low = low_product + (high_product << 64);
  const u128 top = (high_product >> 64) + (low < low_product ? 1 : 0);
  const int shift = e2 + j;
  if (shift >= 0) return {static_cast<std::uint64_t>(low << shift), false};
  // A right shift: the quotient has at most 25 bits and the shift lies below 128 for floats.
  const int s = -shift;
  const u128 quotient = (low >> s) | (top << (128 - s));
  const u128 half = u128{1} << (s - 1);
  const u128 remainder = low & ((u128{1} << s) - 1);
  return {static_cast<std::uint64_t>(quotient), remainder >= half};
}

// m x 2^e2 / 10^-j for j < 0, where the value is an integer (e2 >= 0).
ExactScale scale_down(std::uint32_t m, int e2, int j) {
  const u128 n = u128{m} << e2;
  const u128 divisor = powers_of_ten[-j];
  if ((n >> 64) == 0) {
    const auto n64 = static_cast<std::uint64_t>(n);
    const auto d64 = static_cast<std::uint64_t>(divisor);
    const std::uint64_t q = n64 / d64;
    return {q, 2 * (n64 - q * d64) >= d64};
  }
  const u128 q = n / divisor;
  return {static_cast<std::uint64_t>(q), 2 * (n - q * divisor) >= divisor};
}

}  // namespace

ExactScale scale_exactly(std::uint32_t m, int e2, int j) {
  return j >= 0 ? scale_up(m, e2, j) : scale_down(m, e2, j);
}

}  // namespace numtext
