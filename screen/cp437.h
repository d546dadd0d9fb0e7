// Code page 437: the glyph each cell byte is drawn as, in UTF-8 or in plain ASCII, and the byte a
// typed Unicode character stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// How glyphs reach the terminal: as UTF-8, or as ASCII with '?' for what ASCII lacks.
enum class GlyphEncoding : std::uint8_t { utf8, ascii };

// The Unicode code point of the glyph of `byte` (0x00 is a blank, U+0020).
char32_t cp437_code_point(std::uint8_t byte);

// The UTF-8 bytes of the glyph of `byte`: 1 to 3 bytes, never a control character.
std::string_view cp437_utf8(std::uint8_t byte);

// The ASCII stand-in for `byte`: 0x20-0x7E as themselves, every other byte '?'.
char cp437_ascii(std::uint8_t byte);

// The bytes that draw `byte` in `encoding`.
std::string_view cp437_glyph(std::uint8_t byte, GlyphEncoding encoding);

// The byte whose glyph is `code_point`, or nothing when code page 437 has no such glyph.
// Control code points (U+0000-U+001F, U+007F) have none: they are keys, not glyphs.
std::optional<std::uint8_t> cp437_byte_of(char32_t code_point);

}  // namespace console
