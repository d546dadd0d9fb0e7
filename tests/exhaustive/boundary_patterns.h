// Float bit patterns where the 7-digit rounding is most likely to go wrong.
#pragma once

#include <cstdint>
#include <vector>

namespace exhaustive {

// The floats around every power of ten, every float that is an exact tie at the 7th digit
// with its neighbours, and the floats nearest to 7-digit midpoints of every decimal exponent.
std::vector<std::uint32_t> boundary_patterns();

}  // namespace exhaustive
