#include "numtext/based_number.h"

#include <cstdint>

#include "numtext/type_character.h"

namespace numtext {
namespace {

// The value of `c` as a digit of `base` (8 or 16), or -1.
int digit_value(char c, unsigned base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
}

}  // namespace

// Reads prefix, sign and digits without skipping blanks. The digits accumulate modulo 2^32
// (digits beyond 32 bits wrap); a value whose upper 16 bits are zero is read as a 16-bit
// two's-complement number, otherwise as a 32-bit one. The type character is checked against
// the 32-bit two's-complement value of the digits, before the sign is applied: &HFFFF% is
// 65535 to that check (too large for %), though the number's value is -1.
double based_number(std::string_view text) {
  std::size_t i = 1;
  unsigned base = 8;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    base = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::uint32_t bits = 0;
  bool has_digit = false;
  for (int d; i < text.size() && (d = digit_value(text[i], base)) >= 0; ++i) {
    bits = bits * base + static_cast<std::uint32_t>(d);
    has_digit = true;
  }
  const auto digits_value = static_cast<std::int32_t>(bits);
  const double value =
      (bits >> 16) == 0 ? static_cast<std::int16_t>(bits) : static_cast<double>(digits_value);
  check_type_character(text.substr(i), {has_digit, true, static_cast<double>(digits_value)});
  // 0 - value rather than -value: an integer form has no negative zero.
  return negative ? 0.0 - value : value;
}

}  // namespace numtext
