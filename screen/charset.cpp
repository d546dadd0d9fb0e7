// The character sets: UTF-8, a table of 256 bytes, or a locale's conversions.
#include "screen/charset.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace screen {
namespace {

// The largest code point, and the surrogates, which no character set encodes.
constexpr char32_t last_code_point = 0x10FFFF;
constexpr char32_t first_surrogate = 0xD800;
constexpr char32_t last_surrogate = 0xDFFF;

}  // namespace

CharacterSet CharacterSet::utf8() {
  return CharacterSet(decode_utf8, [](char32_t code_point) -> std::optional<std::string> {
    if (code_point > last_code_point) return std::nullopt;
    if (code_point >= first_surrogate && code_point <= last_surrogate) return std::nullopt;
    return encode_utf8(code_point);
  });
}

CharacterSet CharacterSet::ascii() {
  ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) {
    table[b] = b < 0x80 ? static_cast<char32_t>(b) : no_character;
  }
  return single_byte(table);
}

CharacterSet CharacterSet::single_byte(const ByteTable& table) {
  // The table and its inverse (code points in order, each with its byte, the lowest byte first
  // where two bytes are one character), shared by the decoder, the encoder and every copy.
  struct Tables {
    ByteTable bytes;
    std::vector<std::pair<char32_t, std::uint8_t>> inverse;
  };
  auto tables = std::make_shared<Tables>();
  tables->bytes = table;
  for (std::size_t b = 0; b < table.size(); ++b) {
    if (table[b] != no_character) tables->inverse.emplace_back(table[b], static_cast<std::uint8_t>(b));
  }
  std::sort(tables->inverse.begin(), tables->inverse.end());
  const std::shared_ptr<const Tables> shared = std::move(tables);
  auto decode = [shared](std::span<const std::uint8_t> bytes) {
    const char32_t code_point = shared->bytes[bytes[0]];
    if (code_point == no_character) return DecodedChar{DecodedChar::Status::invalid, 0, 1};
    return DecodedChar{DecodedChar::Status::complete, code_point, 1};
  };
  auto encode = [shared](char32_t code_point) -> std::optional<std::string> {
    const auto found = std::lower_bound(shared->inverse.begin(), shared->inverse.end(),
                                        std::pair<char32_t, std::uint8_t>{code_point, 0});
    if (found == shared->inverse.end() || found->first != code_point) return std::nullopt;
    return std::string(1, static_cast<char>(found->second));
  };
  return CharacterSet(std::move(decode), std::move(encode));
}

CharacterSet CharacterSet::multibyte(Decoder decode, Encoder encode) {
  return CharacterSet(std::move(decode), std::move(encode));
}

}  // namespace screen
