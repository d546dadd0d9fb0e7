// The shapes of number the program writes itself, read without the general scanner.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace numtext {

// The value of `text` (leading blanks already skipped) when it is a plain number: an optional
// minus sign, 1 to 17 digits with at most one point among them, an optional E with an optional
// sign and 1 to 3 digits, then nothing but blanks; the value is the one the full rules give.
// Empty for every other text, and for values out of range, which the full rules report.
std::optional<double> plain_number(std::string_view text);

// The value of `text` when it is the form a score file's lines take, " 12345 ": an optional
// blank, 1 to 9 digits, an optional blank and nothing more. Nine digits stay below 2^53, so the
// value is the digits' own, exact; the full rules give the same. Empty for every other text.
inline std::optional<double> short_whole_number(std::string_view text) {
  constexpr std::ptrdiff_t most_digits = 9;
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p != end && *p == ' ') ++p;
  const char* const first = p;
  const char* const limit = p + std::min(end - p, most_digits);
  std::uint32_t digits = 0;
  for (; p != limit && static_cast<unsigned char>(*p - '0') < 10; ++p) {
    digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
  }
  if (p == first) return std::nullopt;
  if (p != end && *p == ' ') ++p;
  if (p != end) return std::nullopt;
  return static_cast<double>(digits);
}

}  // namespace numtext
