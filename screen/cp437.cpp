// The code page 437 glyph table and its forms in a character set.
#include "screen/cp437.h"

#include <algorithm>
#include <array>
#include <string>

namespace console {
namespace {

// The glyphs of the bytes 0x00-0x1F; 0x00 is drawn as a blank.
constexpr std::array<char32_t, 32> low_glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// The glyph of the byte 0x7F.
constexpr char32_t house_glyph = 0x2302;

// The glyphs of the bytes 0x80-0xFF.
constexpr std::array<char32_t, 128> high_glyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The UTF-8 glyphs of all 256 bytes, built once.
const std::array<std::string, 256>& utf8_table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) t[b] = encode_utf8(cp437_code_point(static_cast<std::uint8_t>(b)));
    return t;
  }();
  return table;
}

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

char32_t cp437_code_point(std::uint8_t byte) {
  if (byte < 0x20) return low_glyphs[byte];
  if (byte == 0x7F) return house_glyph;
  if (byte >= 0x80) return high_glyphs[byte - 0x80];
  return byte;
}

std::string_view cp437_utf8(std::uint8_t byte) { return utf8_table()[byte]; }

GlyphEncoding::GlyphEncoding(const CharacterSet& set) {
  for (int b = 0; b < 256; ++b) {
    const auto bytes = set.encode(cp437_code_point(static_cast<std::uint8_t>(b)));
    glyphs_[b] = bytes && safe_glyph(*bytes) ? *bytes : "?";
  }
}

const GlyphEncoding GlyphEncoding::utf8{CharacterSet::utf8()};
const GlyphEncoding GlyphEncoding::ascii{CharacterSet::ascii()};

std::optional<std::uint8_t> cp437_byte_of(char32_t code_point) {
  if (code_point >= 0x20 && code_point <= 0x7E) return static_cast<std::uint8_t>(code_point);
  if (code_point == house_glyph) return std::uint8_t{0x7F};
  // The blank of byte 0x00 is U+0020, which is already byte 0x20, so the search starts at 0x01.
  auto low = std::find(low_glyphs.begin() + 1, low_glyphs.end(), code_point);
  if (low != low_glyphs.end()) return static_cast<std::uint8_t>(low - low_glyphs.begin());
  auto high = std::find(high_glyphs.begin(), high_glyphs.end(), code_point);
  if (high != high_glyphs.end()) return static_cast<std::uint8_t>(0x80 + (high - high_glyphs.begin()));
  return std::nullopt;
}

}  // namespace console
