// Code page 437: the Unicode glyph each cell byte is drawn as, and the byte a typed Unicode
// character stands for.
#pragma once

#include <cstdint>
#include <optional>

namespace screen {

// The Unicode code point of the glyph of `byte` (0x00 is a blank, U+0020).
char32_t cp437_code_point(std::uint8_t byte);

// The byte whose glyph is `code_point`, or nothing when code page 437 has no such glyph.
// Control code points (U+0000-U+001F, U+007F) have none: they are keys, not glyphs.
std::optional<std::uint8_t> cp437_byte_of(char32_t code_point);

}  // namespace screen
