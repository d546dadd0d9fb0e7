// A typed character of the terminal's set made the code page 437 byte of its glyph.
#include "keys/typed_character.h"

#include "screen/cp437.h"

namespace keys {
namespace {

// The first code point after the C1 controls (and the C0 controls and ASCII before them).
constexpr char32_t first_after_c1 = 0xA0;

}  // namespace

TypedCharacter read_typed_character(std::span<const std::uint8_t> bytes, const screen::CharacterSet& set) {
  using Kind = TypedCharacter::Kind;
  const screen::DecodedChar typed = set.decode(bytes);
  switch (typed.status) {
    case screen::DecodedChar::Status::incomplete: return {Kind::incomplete, 0, 0};
    case screen::DecodedChar::Status::invalid: return {Kind::invalid, 0, typed.length};
    case screen::DecodedChar::Status::complete: break;
  }
  // Only the glyphs of bytes 80h-FFh are typed characters: the glyphs that control bytes have
  // on the screen (a note for 0Dh, a smiley for 01h) must not act as Enter or Ctrl+A. A control
  // character of the set (C1, U+0080-U+009F) is no typed character either; any other character
  // that code page 437 lacks is one the line editor refuses.
  const auto byte_of = screen::cp437_byte_of(typed.code_point);
  if (byte_of) {
    if (*byte_of >= 0x80) return {Kind::byte, *byte_of, typed.length};
    return {Kind::dropped, 0, typed.length};
  }
  if (typed.code_point < first_after_c1) return {Kind::dropped, 0, typed.length};
  return {Kind::refused, 0, typed.length};
}

}  // namespace keys
