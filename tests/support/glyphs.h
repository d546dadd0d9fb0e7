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

inline const console::GlyphEncoding& utf8_glyphs() {
  static const console::GlyphEncoding glyphs(console::CharacterSet::utf8());
  return glyphs;
}

inline const console::GlyphEncoding& ascii_glyphs() {
  static const console::GlyphEncoding glyphs(console::CharacterSet::ascii());
  return glyphs;
}

// The UTF-8 bytes of the glyph of `byte`.
inline std::string cp437_utf8(std::uint8_t byte) {
  return console::encode_utf8(console::cp437_code_point(byte));
}

}  // namespace support
