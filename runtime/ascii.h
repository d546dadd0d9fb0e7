// ASCII, the same in every locale: the control bytes the program gives a meaning, by their
// names, the line end, the decimal digits, and case folding, in which only the letters A-Z and
// a-z change case and every other byte, 0x80-0xFF included, stays as it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

// The control bytes the screen, the keys, the line editor, the child's teletype and the files
// act on, by their ASCII names (BEL, BS, HT, LF, VT, FF, CR, ESC, FS, GS, RS, US, DEL).
namespace ascii {
inline constexpr char bell = 0x07;
inline constexpr char backspace = 0x08;
inline constexpr char tab = 0x09;
inline constexpr char line_feed = 0x0A;
inline constexpr char vertical_tab = 0x0B;
inline constexpr char form_feed = 0x0C;
inline constexpr char carriage_return = 0x0D;
inline constexpr char escape = 0x1B;
inline constexpr char file_separator = 0x1C;
inline constexpr char group_separator = 0x1D;
inline constexpr char record_separator = 0x1E;
inline constexpr char unit_separator = 0x1F;
inline constexpr char del = 0x7F;
}  // namespace ascii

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
