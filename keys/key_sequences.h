// The keys a terminal names with escape sequences, the sequences themselves, and the PC keyboard
// scan code each key and modifier combination has (or lacks).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace keys {

// A key that has no character of its own.
enum class KeyName : std::uint8_t {
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  home, end, insert, del, page_up, page_down, up, down, left, right, shift_tab,
  backspace,
};

// Modifier bits, as the xterm parameter m - 1 spells them.
namespace mod {
inline constexpr std::uint8_t none = 0;
inline constexpr std::uint8_t shift = 1;
inline constexpr std::uint8_t alt = 2;
inline constexpr std::uint8_t ctrl = 4;
}  // namespace mod

// A key without a character together with the modifiers held with it.
struct NamedKey {
  KeyName name;
  std::uint8_t mods = mod::none;
  constexpr bool operator==(const NamedKey&) const = default;
};

// An escape sequence recognised as a whole, byte for byte.
struct FixedSequence {
  std::string_view bytes;
  NamedKey key;
};

// The sequences that only some terminals send and no template covers (the Linux console's F1-F5).
std::span<const FixedSequence> fixed_sequences();

// The key of `CSI n ~` (and rxvt's `CSI n ^`, `CSI n $`, `CSI n @`) for the number n.
std::optional<KeyName> csi_number_key(int number);

// The modifiers rxvt puts in the final byte of `CSI n X` (^ Ctrl, $ Shift, @ Ctrl+Shift, ~ none).
std::optional<std::uint8_t> csi_number_final_mods(std::uint8_t final_byte);

// The key of `CSI X` / `CSI 1;m X` for the final byte X, with the modifiers the byte itself carries.
std::optional<NamedKey> csi_letter_key(std::uint8_t final_byte);

// The key of `SS3 X` / `SS3 m X` for the final byte X, with the modifiers the byte itself carries.
std::optional<NamedKey> ss3_letter_key(std::uint8_t final_byte);

// The modifier bits of the xterm parameter m (2 to 8; 1 is none), or nothing for another value.
std::optional<std::uint8_t> xterm_modifier_bits(int parameter);

// The scan code of a key with its modifiers, or nothing when the combination has none.
std::optional<std::uint8_t> scan_code_of(NamedKey key);

// The scan code of Alt held with the character key `byte` (letters either case, digits, - and =).
std::optional<std::uint8_t> alt_scan_code_of(std::uint8_t byte);

}  // namespace keys
