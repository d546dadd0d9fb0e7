// The number text laid out from reference digits, and the float a text reads back as.
#pragma once

#include <cstddef>
#include <string_view>

#include "exhaustive/decimal_expansion.h"

namespace exhaustive {

// One reference text, in a fixed buffer.
struct ReferenceText {
  char chars[16];
  std::size_t length;
  std::string_view view() const { return {chars, length}; }
};

// The text of a number with the rounded digits `r` and a minus sign when `negative`.
ReferenceText reference_text(bool negative, const ReferenceDigits& r);

// The single-precision value of `r` (negated when `negative`), read as a double and rounded.
float reference_read_back(bool negative, const ReferenceDigits& r);

}  // namespace exhaustive
