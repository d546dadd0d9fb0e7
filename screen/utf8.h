// UTF-8: decoding one character at the start of a byte run, and the bytes of a code point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace screen {

// One character read at the start of a byte run, in UTF-8 or another character set.
struct DecodedChar {
  enum class Status : std::uint8_t { complete, incomplete, invalid };
  Status status;
  char32_t code_point = 0;
  // complete: the character's length; invalid: the bytes to skip (the lead byte and the
  // continuation bytes that fitted before the one that broke the sequence); incomplete: 0.
  std::size_t length = 0;
};

// Decodes the character at the start of `bytes` (not empty). Overlong forms, surrogates and code
// points past U+10FFFF are invalid.
DecodedChar decode_utf8(std::span<const std::uint8_t> bytes);

// The UTF-8 bytes of `code_point` (at most U+10FFFF, not a surrogate).
std::string encode_utf8(char32_t code_point);

}  // namespace screen
