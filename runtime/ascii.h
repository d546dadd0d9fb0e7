// ASCII, the same in every locale: the line-end bytes, the decimal digits, and case folding, in
// which only the letters A-Z and a-z change case and every other byte, 0x80-0xFF included, stays
// as it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

inline constexpr char carriage_return = '\r';
inline constexpr char line_feed = '\n';
// CR LF, the line end of text here: of files and of redirected output alike.
inline constexpr std::string_view crlf = "\r\n";

// True for the decimal digits 0 to 9.
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when `a` and `b` are the same bytes but for the case of ASCII letters.
constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

}  // namespace runtime
