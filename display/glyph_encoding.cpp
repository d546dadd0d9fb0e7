// Each cell byte's code page 437 glyph in a character set, kept only when it is safe to send.
#include "display/glyph_encoding.h"

#include <algorithm>

#include "screen/cp437.h"

namespace display {
namespace {

// True when `bytes` may go to the terminal as a glyph: no C0 control or DEL in them, and not a
// lone byte at a C1 control's place.
bool safe_glyph(std::string_view bytes) {
  const auto control = [](char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte < 0x20 || byte == 0x7F;
  };
  if (bytes.empty() || std::any_of(bytes.begin(), bytes.end(), control)) return false;
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  return !(bytes.size() == 1 && first >= 0x80 && first <= 0x9F);
}

}  // namespace

GlyphEncoding::GlyphEncoding(const screen::CharacterSet& set) {
  for (int b = 0; b < 256; ++b) {
    const auto bytes = set.encode(screen::cp437_code_point(static_cast<std::uint8_t>(b)));
    glyphs_[b] = bytes && safe_glyph(*bytes) ? *bytes : "?";
  }
}

}  // namespace display
