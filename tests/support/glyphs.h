// The glyphs the tests draw and compare with: the encodings of UTF-8 and ASCII, each built once,
// and a cell byte's glyph in UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "display/glyph_encoding.h"
#include "screen/charset.h"
#include "screen/cp437.h"
#include "screen/utf8.h"

namespace support {

inline const display::GlyphEncoding& utf8_glyphs() {
  static const display::GlyphEncoding glyphs(screen::CharacterSet::utf8());
  return glyphs;
}

inline const display::GlyphEncoding& ascii_glyphs() {
  static const display::GlyphEncoding glyphs(screen::CharacterSet::ascii());
  return glyphs;
}

// The UTF-8 bytes of the glyph of `byte`.
inline std::string cp437_utf8(std::uint8_t byte) {
  return screen::encode_utf8(screen::cp437_code_point(byte));
}

}  // namespace support
