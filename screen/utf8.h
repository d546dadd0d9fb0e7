// Decoding one UTF-8 character at the start of a byte run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace console {

struct Utf8Char {
  enum class Status : std::uint8_t { complete, incomplete, invalid };
  Status status;
  char32_t code_point = 0;
  // complete: the character's length; invalid: the bytes to skip (the lead byte and the
  // continuation bytes that fitted before the one that broke the sequence); incomplete: 0.
  std::size_t length = 0;
};

// Decodes the character at the start of `bytes` (not empty). Overlong forms, surrogates and code
// points past U+10FFFF are invalid.
Utf8Char decode_utf8(std::span<const std::uint8_t> bytes);

}  // namespace console
