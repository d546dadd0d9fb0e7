// Code page 437 cells as a terminal of one character set shows them: the glyph in that set
// where the set has it, '?' where it has not.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/charset.h"

namespace display {

// The bytes that draw each cell byte's glyph. A glyph's bytes never hold a control byte (below
// 0x20, or 0x7F), nor are they one byte from 0x80 to 0x9F (a C1 control on a terminal of 8-bit
// controls): what a cell holds cannot reach the terminal as a control.
class GlyphEncoding {
 public:
  explicit GlyphEncoding(const screen::CharacterSet& set);

  std::string_view glyph(std::uint8_t byte) const { return glyphs_[byte]; }

 private:
  std::array<std::string, 256> glyphs_;
};

}  // namespace display
