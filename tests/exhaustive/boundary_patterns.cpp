#include "exhaustive/boundary_patterns.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace exhaustive {
namespace {

// Adds the float `f` and its `spread` neighbours on each side.
void add_around(std::vector<std::uint32_t>& out, float f, int spread) {
  const auto bits = std::bit_cast<std::uint32_t>(f);
  for (int d = -spread; d <= spread; ++d) out.push_back(bits + static_cast<std::uint32_t>(d));
}

// The floats nearest 10^k for every k a float can reach.
void add_powers_of_ten(std::vector<std::uint32_t>& out) {
  for (int k = -45; k <= 38; ++k) {
    add_around(out, std::strtof(("1e" + std::to_string(k)).c_str(), nullptr), 2);
  }
}

// A tie is (2q + 1) x 10^k / 2 with 10^6 <= q < 10^7, that is r x 2^(k-1) with
// r = (2q + 1) x 5^k; it is a float exactly when r is an odd integer below 2^24. For k >= 2
// r is too large, for k <= -11 no odd number of 8 digits is a multiple of 5^-k.
void add_exact_ties(std::vector<std::uint32_t>& out) {
  for (int k = 1; k >= -10; --k) {
    std::uint64_t five = 1;
    for (int i = 0; i < (k < 0 ? -k : k); ++i) five *= 5;
    const std::uint64_t first = 2'000'001;
    const std::uint64_t last = 19'999'999;
    for (std::uint64_t odd = first; odd <= last; odd += 2) {
      if (k <= 0 && odd % five != 0) continue;
      const std::uint64_t r = k > 0 ? odd * five : odd / five;
      if (r >= (1u << 24)) continue;
      add_around(out, std::ldexp(static_cast<float>(r), k - 1), 1);
    }
  }
}

// For each decimal exponent, the floats nearest to (q + 1/2) x 10^(e-6) for the q at the
// ends of the decade, where the carry changes the exponent, and a fixed pseudo-random set.
void add_midpoints(std::vector<std::uint32_t>& out) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> seven_digits(1'000'000, 9'999'999);
  for (int e = -45; e <= 38; ++e) {
    std::vector<int> qs = {1'000'000, 1'000'001, 1'999'999, 4'999'999, 9'999'998, 9'999'999};
    for (int i = 0; i < 2000; ++i) qs.push_back(seven_digits(random));
    for (int q : qs) {
      const std::string midpoint = std::to_string(q) + "5e" + std::to_string(e - 7);
      const float nearest = std::strtof(midpoint.c_str(), nullptr);
      if (std::isfinite(nearest)) add_around(out, nearest, 1);
    }
  }
}

}  // namespace

// All the special patterns, finite ones only.
std::vector<std::uint32_t> boundary_patterns() {
  std::vector<std::uint32_t> out;
  add_powers_of_ten(out);
  add_exact_ties(out);
  add_midpoints(out);
  std::erase_if(out, [](std::uint32_t bits) { return (bits & 0x7F800000) == 0x7F800000; });
  return out;
}

}  // namespace exhaustive
