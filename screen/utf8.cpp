// UTF-8 decoding by the table of well-formed byte sequences, and encoding.
#include "screen/utf8.h"

#include <algorithm>
#include <array>

namespace screen {
namespace {

// Lead bytes first..last start sequences of `length` bytes whose second byte lies in
// second_low..second_high; the later bytes lie in 0x80..0xBF.
struct LeadRange {
  std::uint8_t first, last;
  std::size_t length;
  std::uint8_t second_low, second_high;
};

// The narrowed second bytes keep out bad forms: after E0, 80-9F would be overlong; after ED, A0-BF
// would be surrogates; after F0, 80-8F would be overlong; after F4, 90-BF would pass U+10FFFF. C0,
// C1 and F5-FF start nothing and have no entry.
constexpr std::array<LeadRange, 8> lead_table{{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

// The payload bits a lead byte of a sequence of `length` bytes carries.
constexpr std::uint8_t lead_mask(std::size_t length) {
  return length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
}

}  // namespace

// Finds the lead byte's range, then adds six bits per later byte. E2 82 AC gives 2, then 0x82,
// then 0x20AC.
DecodedChar decode_utf8(std::span<const std::uint8_t> bytes) {
  const std::uint8_t lead = bytes[0];
  if (lead < 0x80) return {DecodedChar::Status::complete, lead, 1};
  auto range = std::find_if(lead_table.begin(), lead_table.end(),
                            [&](const LeadRange& r) { return lead >= r.first && lead <= r.last; });
  if (range == lead_table.end()) return {DecodedChar::Status::invalid, 0, 1};
  char32_t code_point = lead & lead_mask(range->length);
  for (std::size_t i = 1; i < range->length; ++i) {
    // Reached only when all bytes so far fit, so more input may still complete the character; a
    // wrong byte is reported as invalid without waiting for the rest.
    if (i >= bytes.size()) return {DecodedChar::Status::incomplete, 0, 0};
    const std::uint8_t byte = bytes[i];
    const std::uint8_t low = i == 1 ? range->second_low : 0x80;
    const std::uint8_t high = i == 1 ? range->second_high : 0xBF;
    // The breaking byte is not counted, so it can be read again as a start: E2 82 41 skips 2 bytes
    // and leaves 41.
    if (byte < low || byte > high) return {DecodedChar::Status::invalid, 0, i};
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  return {DecodedChar::Status::complete, code_point, range->length};
}

std::string encode_utf8(char32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    // U+00E9 becomes C3 A9: the top bits 3 go into the lead, the low six bits 0x29 into the second
    // byte.
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

}  // namespace screen
