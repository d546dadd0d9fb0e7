// Keeping a double-precision value in a single-precision variable.
#pragma once

namespace numtext {

// `v` rounded to the nearest single-precision value, ties to even; raises runtime::overflow
// when the rounded magnitude is beyond the largest finite single. Tiny values become a
// subnormal or zero.
float store_single(double v);

}  // namespace numtext
