// A key as poll_key gives it: the empty text, one byte, or the byte 0 and a scan code; or a typed
// character that code page 437 has no byte for, which poll_key gives as the empty text and the
// line editor refuses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keys {

class Key {
 public:
  constexpr Key() = default;
  // A key with a character: that one byte.
  static constexpr Key character(std::uint8_t byte) { return Key(byte, 0, 1); }
  // A key without a character: 0 and its PC keyboard scan code.
  static constexpr Key scan(std::uint8_t code) { return Key(0, code, 2); }
  // A typed character without a byte in code page 437.
  static constexpr Key unknown_character() {
    Key key;
    key.unknown_ = true;
    return key;
  }

  constexpr bool empty() const { return size_ == 0 && !unknown_; }
  constexpr bool is_unknown_character() const { return unknown_; }
  constexpr bool is_character() const { return size_ == 1; }
  constexpr bool is_scan() const { return size_ == 2; }
  // The character byte of a character key, the scan code of an extended one.
  constexpr std::uint8_t code() const { return bytes_[size_ == 2 ? 1 : 0]; }
  // The key as poll_key's text: its 0, 1 or 2 bytes (none for an unknown character).
  std::string text() const {
    return std::string(reinterpret_cast<const char*>(bytes_.data()), size_);
  }

  constexpr bool operator==(const Key&) const = default;

 private:
  constexpr Key(std::uint8_t first, std::uint8_t second, std::uint8_t size)
      : bytes_{first, second}, size_(size) {}

  std::array<std::uint8_t, 2> bytes_{};
  std::uint8_t size_ = 0;
  bool unknown_ = false;
};

// Scan codes by meaning, for the key decoder's scheme, the line editor and the program. F1 to F10
// take ten consecutive codes from their F1 alone and with each modifier, F11 and F12 two.
namespace scan {
inline constexpr std::uint8_t shift_tab = 15;
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t shift_f1 = 84;
inline constexpr std::uint8_t ctrl_f1 = 94;
inline constexpr std::uint8_t alt_f1 = 104;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_page_down = 118;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t ctrl_page_up = 132;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t shift_f11 = 135;
inline constexpr std::uint8_t ctrl_f11 = 137;
inline constexpr std::uint8_t alt_f11 = 139;
}  // namespace scan

}  // namespace keys
