// The fast path of parse_number for the lines of a score file, " 12345 ": a merge reads every
// line of the file, so parse_number runs it inline where it is called. Only parse_number.h
// includes this header (and the tests that hold it against the full rules).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/machine_word.h"

namespace numtext::detail {

using Word = std::uint64_t;
inline constexpr Word ones = ~Word{0} / 0xFF;  // 01h in every byte

// '0' in the low 8 - n bytes of a word: the padding before n digits that fill it to eight.
inline constexpr std::array<Word, 9> zero_padding = [] {
  std::array<Word, 9> table{};
  for (std::size_t n = 0; n < 8; ++n) table[n] = (ones * '0') >> (8 * n);
  return table;
}();

// The value of the eight characters in `chars`, the first in the lowest byte, when every one is
// a decimal digit. A byte below '0' sets its high bit in chars - 30h, one above '9' in chars + 46h
// or (from BAh on) in chars - 30h; a carry or borrow between bytes starts only at such a byte, so
// one test finds any. Neighbouring digits then pair up into four 2-digit values, which one
// multiply-add per pair of them gathers into the 8-digit value.
inline bool eight_digit_value(Word chars, std::uint32_t& value) {
  if ((((chars + ones * 0x46) | (chars - ones * '0')) & (ones * 0x80)) != 0) return false;
  Word v = chars - ones * '0';
  v = v * 10 + (v >> 8);  // the pairs, in every second byte
  v = (((v & 0x000000FF000000FF) * (100 + (Word{1000000} << 32))) +
       (((v >> 16) & 0x000000FF000000FF) * (1 + (Word{10000} << 32)))) >>
      32;
  value = static_cast<std::uint32_t>(v);
  return true;
}

// The value of the `count` (1 to 9) characters at `at`, when every one is a decimal digit. Four
// to eight of them are read as one word from two overlapping four-byte pieces.
inline bool digits_value(const char* at, std::size_t count, std::uint32_t& value) {
  std::uint32_t head = 0;
  if (count == 9) {
    head = static_cast<unsigned char>(*at - '0');
    if (head > 9) return false;
    ++at;
    --count;
  }
  if (count >= 4) {
    using Half = std::uint32_t;
    const Word low = runtime::load_word<Half>(at);
    const Word high = runtime::load_word<Half>(at + count - sizeof(Half));
    const Word chars = low | (high << (8 * (count - sizeof(Half))));
    std::uint32_t eight = 0;
    if (!eight_digit_value((chars << (8 * (8 - count))) | zero_padding[count], eight)) return false;
    value = head * 100'000'000 + eight;
    return true;
  }
  value = head;
  for (const char* const end = at + count; at != end; ++at) {
    const auto digit = static_cast<unsigned char>(*at - '0');
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  return true;
}

// The value of `text` when it is the form a score file's lines take, " 12345 ": an optional
// blank, 1 to 9 digits, an optional blank and nothing more. Nine digits stay below 2^53, so the
// value is the digits' own, exact; the full rules give the same. Empty for every other text.
inline std::optional<double> whole_number(std::string_view text) {
  const char* digits = text.data();
  std::size_t count = text.size();
  if (count != 0 && digits[0] == ' ') {
    ++digits;
    --count;
  }
  if (count != 0 && digits[count - 1] == ' ') --count;
  std::uint32_t value = 0;
  if (count == 0 || count > 9 || !digits_value(digits, count, value)) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace numtext::detail
