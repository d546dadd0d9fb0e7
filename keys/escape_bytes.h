// The byte classes of escape sequences, as terminals send them in key strings and programs write
// them to terminals: the one reading of them for the key decoder and the child's teletype.
#pragma once

#include <cstdint>

namespace keys::escape {

// ESC [ opens a control sequence (CSI), ESC O a single shift 3 (SS3); ESC \ ends a control string.
inline constexpr std::uint8_t csi_opener = '[';
inline constexpr std::uint8_t ss3_opener = 'O';
inline constexpr std::uint8_t string_terminator = '\\';

// Parameter bytes of a control sequence: digits, ';', ':' and '<' to '?'.
constexpr bool is_parameter(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
// Intermediate bytes: blank to '/'.
constexpr bool is_intermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
// The final byte of a control sequence (and of SS3): '@' to '~'.
constexpr bool is_final(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
// The bytes after ESC that open a control string, ended by ST (ESC \) or BEL: OSC, DCS, SOS, PM
// and APC.
constexpr bool opens_control_string(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace keys::escape
