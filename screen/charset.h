// The terminal's character set: the bytes of one typed character read as Unicode, and the bytes
// that show a Unicode character. UTF-8 is built in; the sets of the other locales come as a table
// of their 256 bytes (one byte per character) or as the locale's own conversions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "screen/utf8.h"

namespace screen {

class CharacterSet {
 public:
  // Reads the character at the start of `bytes` (not empty), as decode_utf8 does.
  using Decoder = std::function<DecodedChar(std::span<const std::uint8_t>)>;
  // The bytes of `code_point`, or nothing when the set lacks it.
  using Encoder = std::function<std::optional<std::string>(char32_t)>;
  // The code point of each byte of a set of one byte per character.
  using ByteTable = std::array<char32_t, 256>;
  // A byte of a ByteTable that stands for no character.
  static constexpr char32_t no_character = 0xFFFFFFFF;

  static CharacterSet utf8();
  // The bytes 0x00 to 0x7F as themselves, the bytes from 0x80 up no character (the C locale).
  static CharacterSet ascii();
  // One byte per character: byte b is table[b].
  static CharacterSet single_byte(const ByteTable& table);
  // Any other set, through its conversions.
  static CharacterSet multibyte(Decoder decode, Encoder encode);

  DecodedChar decode(std::span<const std::uint8_t> bytes) const { return decode_(bytes); }
  std::optional<std::string> encode(char32_t code_point) const { return encode_(code_point); }

 private:
  CharacterSet(Decoder decode, Encoder encode)
      : decode_(std::move(decode)), encode_(std::move(encode)) {}

  Decoder decode_;
  Encoder encode_;
};

}  // namespace screen
