// The one case of decimal-to-double conversion that a single floating-point operation settles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace numtext {

namespace exact_decimal_detail {

// 10^0 .. 10^22, the powers of ten a double holds exactly (5^22 < 2^53).
inline constexpr int exact_powers = 22;
inline constexpr auto powers_of_ten = [] {
  std::array<double, exact_powers + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();
// Every integer below 2^53 is a double.
inline constexpr std::uint64_t exact_integers = std::uint64_t{1} << 53;

}  // namespace exact_decimal_detail

// digits x 10^power rounded to the nearest double when both are exact doubles (digits below
// 2^53, |power| at most 22): then one multiplication or division rounds correctly. Empty
// otherwise.
inline std::optional<double> exact_decimal(std::uint64_t digits, int power) {
  using namespace exact_decimal_detail;
  if (digits >= exact_integers || power < -exact_powers || power > exact_powers) {
    return std::nullopt;
  }
  const auto d = static_cast<double>(digits);
  return power >= 0 ? d * powers_of_ten[static_cast<std::size_t>(power)]
                    : d / powers_of_ten[static_cast<std::size_t>(-power)];
}

}  // namespace numtext
