#include "numtext/store_single.h"

#include <cmath>

#include "runtime/error.h"

namespace numtext {

// The midpoint between the largest finite single (2^128 - 2^104) and 2^128: from it on, the
// value rounds (ties to even, and the largest single is odd) beyond the single range.
constexpr double single_overflow = 0x1.ffffffp127;

// `v` rounded to single precision; error 6 beyond the single range.
float store_single(double v) {
  if (std::fabs(v) >= single_overflow) runtime::raise_error(runtime::overflow);
  return static_cast<float>(v);
}

}  // namespace numtext
