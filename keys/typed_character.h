// A character of the terminal's character set as the keyboard takes it: the code page 437 byte
// whose glyph it is, a character that code page 437 lacks, or no key at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "screen/charset.h"

namespace keys {

struct TypedCharacter {
  enum class Kind : std::uint8_t {
    byte,        // the code page 437 byte `byte`
    refused,     // a character code page 437 lacks: the line editor refuses it with a beep
    dropped,     // a control character of the set, or the glyph of a control byte: no key
    invalid,     // no character of the set; `length` bytes to skip
    incomplete,  // the start of a character whose rest has not come
  };
  Kind kind = Kind::dropped;
  std::uint8_t byte = 0;
  std::size_t length = 0;  // the bytes it takes (0 while incomplete)
};

// Reads the character at the start of `bytes` (not empty, its first byte from 80h up) in `set`.
TypedCharacter read_typed_character(std::span<const std::uint8_t> bytes, const screen::CharacterSet& set);

}  // namespace keys
