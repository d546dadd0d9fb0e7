// Code page 437: the glyph each cell byte is drawn as, in the terminal's character set, and the
// byte a typed Unicode character stands for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/charset.h"

namespace console {

// The bytes that draw each cell byte's glyph on a terminal of one character set: the glyph in
// that set where the set has it, '?' where it has not. A glyph's bytes never hold a control
// byte (below 0x20, or 0x7F), nor are they one byte from 0x80 to 0x9F (a C1 control on a
// terminal of 8-bit controls): what a cell holds cannot reach the terminal as a control.
class GlyphEncoding {
 public:
  explicit GlyphEncoding(const CharacterSet& set);

  // The glyphs in UTF-8, and in ASCII.
  static const GlyphEncoding utf8;
  static const GlyphEncoding ascii;

  std::string_view glyph(std::uint8_t byte) const { return glyphs_[byte]; }

 private:
  std::array<std::string, 256> glyphs_;
};

// The Unicode code point of the glyph of `byte` (0x00 is a blank, U+0020).
char32_t cp437_code_point(std::uint8_t byte);

// The UTF-8 bytes of the glyph of `byte`: 1 to 3 bytes, never a control character.
std::string_view cp437_utf8(std::uint8_t byte);

// The bytes that draw `byte` in `encoding`.
inline std::string_view cp437_glyph(std::uint8_t byte, const GlyphEncoding& encoding) {
  return encoding.glyph(byte);
}

// The byte whose glyph is `code_point`, or nothing when code page 437 has no such glyph.
// Control code points (U+0000-U+001F, U+007F) have none: they are keys, not glyphs.
std::optional<std::uint8_t> cp437_byte_of(char32_t code_point);

}  // namespace console
