// The keys of bytes that no terminal sent: redirected standard input, and the arguments of a
// command. A byte below 80h is the key of that byte. From 80h up the bytes are read in the
// locale's character set as a terminal's typed characters are, except that a byte that is no
// part of a character of the set is the key of that byte, as it stands. Without a set (the C and
// POSIX locales) every byte is the key of that byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "keys/key.h"
#include "screen/charset.h"

namespace keys {

// One key read from a byte stream and the bytes it took: 0 when the bytes are the start of a
// character whose rest is still to come; the empty key for a character that is no key.
struct StreamKey {
  Key key;
  std::size_t length = 0;
};

// The key at the start of `bytes` (not empty), read in `set` (none: every byte a key). With
// `more_to_come` false, the start of a character cut off by the end of the input is bytes that
// are no part of a character.
StreamKey stream_key_at(std::span<const std::uint8_t> bytes, const screen::CharacterSet* set,
                        bool more_to_come);

// The code page 437 bytes of the keys of `text`, read as stream keys; none when one of its
// characters is refused (code page 437 lacks it).
std::optional<std::string> typed_bytes_of(std::string_view text, const screen::CharacterSet* set);

}  // namespace keys
