// Scaling a float by a power of ten in exact integer arithmetic: the slow, always right way to
// decide a rounding that the fast product cannot.
#pragma once

#include <cstdint>

namespace numtext {

// floor(m x 2^e2 x 10^j) and whether the remainder is at least one half.
struct ExactScale {
  std::uint64_t quotient;
  bool round_up;
};

// m x 2^e2 x 10^j for m below 2^24, e2 from -172 to 104 and a j that brings the result to at
// most 8 integer digits; for j < 0, e2 must be at least 0 (every float of 10^7 or more has a
// non-negative binary exponent).
ExactScale scale_exactly(std::uint32_t m, int e2, int j);

}  // namespace numtext
