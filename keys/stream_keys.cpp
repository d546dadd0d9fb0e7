// Stream bytes read as keys in the locale's character set.
#include "keys/stream_keys.h"

#include "keys/typed_character.h"

namespace keys {

// Bytes below 80h, or all bytes without a set, become keys directly; the others go through
// read_typed_character, whose verdict picks the key and the length by which callers such as
// typed_bytes_of advance.
StreamKey stream_key_at(std::span<const std::uint8_t> bytes, const screen::CharacterSet* set,
                        bool more_to_come) {
  const std::uint8_t first = bytes[0];
  const StreamKey as_it_stands{Key::character(first), 1};
  if (first < 0x80 || set == nullptr) return as_it_stands;
  const TypedCharacter typed = read_typed_character(bytes, *set);
  switch (typed.kind) {
    case TypedCharacter::Kind::byte: return {Key::character(typed.byte), typed.length};
    case TypedCharacter::Kind::refused: return {Key::unknown_character(), typed.length};
    case TypedCharacter::Kind::dropped: return {Key{}, typed.length};
    case TypedCharacter::Kind::incomplete:
      // Length 0 takes nothing, so the caller must keep these bytes and ask again once more have
      // come.
      if (more_to_come) return {Key{}, 0};
      break;
    case TypedCharacter::Kind::invalid: break;
  }
  // Only one byte is taken, so decoding resumes at the very next one: in UTF-8, a lone C3h ending
  // the input gives key C3h, length 1.
  return as_it_stands;
}

std::optional<std::string> typed_bytes_of(std::string_view text, const screen::CharacterSet* set) {
  const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(text.data()),
                                          text.size());
  std::string bytes;
  for (std::size_t at = 0; at < all.size();) {
    // Passing false rules out the length 0 of an unfinished character, which would keep this loop
    // from advancing.
    const StreamKey typed = stream_key_at(all.subspan(at), set, false);
    if (typed.key.is_unknown_character()) return std::nullopt;
    if (typed.key.is_character()) bytes += static_cast<char>(typed.key.code());
    at += typed.length;
  }
  return bytes;
}

}  // namespace keys
