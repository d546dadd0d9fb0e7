// Terminal bytes decoded into keys: a pure piece with no terminal behind it. Bytes are pushed as
// they are read; next() gives one key at a time, and an unfinished escape sequence waits for the
// rest until its deadline, when it is settled with what has come (a lone ESC is then Esc).
#pragma once

#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "keys/key.h"
#include "keys/key_sequences.h"
#include "screen/charset.h"

namespace keys {

// A key string of the running terminal (from terminfo).
struct TerminalKeyString {
  std::string bytes;
  NamedKey key;
};

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // How long an unfinished sequence waits for its next byte.
  static constexpr std::chrono::milliseconds escape_wait{50};

  // One step of decoding, with the three answers of a terminal key library (libtermkey's KEY,
  // AGAIN and NONE).
  struct Decoded {
    enum class Outcome : std::uint8_t {
      // `key` took `length` bytes. A key without a code in the scheme, or an escape sequence
      // that is no key, is taken whole and gives the empty key, as poll gives no key for it.
      key,
      // The bytes waiting are an unfinished sequence: more bytes, or its deadline, will settle it.
      need_more,
      // No byte is waiting.
      nothing,
    };
    Outcome outcome = Outcome::nothing;
    Key key;
    std::size_t length = 0;
  };

  // A decoder of UTF-8 with 0x08 and 0x7F as Backspace and no terminal strings.
  KeyDecoder();

  // Reads typed characters from 0x80 up in `set`, the terminal's character set.
  void set_character_set(screen::CharacterSet set) { character_set_ = std::move(set); }

  // Makes `byte` (the terminal's erase character) a Backspace besides 0x7F and 0x08.
  void set_erase(std::uint8_t byte);

  // Adds the terminal's own key strings; they win over the built-in forms where both match.
  void add_terminal_strings(std::span<const TerminalKeyString> strings);

  // Appends bytes read at `now`; an unfinished sequence then waits escape_wait from `now`.
  void push(std::span<const std::uint8_t> bytes, Clock::time_point now);

  // Takes the oldest key: need_more while the bytes waiting are an unfinished sequence before its
  // deadline, the settled sequence once `now` has reached it.
  Decoded next(Clock::time_point now);

  // True when bytes are waiting that next() has not taken.
  bool has_input() const { return start_ < buffer_.size(); }

  // True when the bytes waiting are an unfinished sequence.
  bool pending() const;

  // When an unfinished sequence is settled; meaningful while pending().
  Clock::time_point deadline() const { return deadline_; }

  // Drops every byte waiting.
  void clear();

 private:
  struct Token;
  Token decode_at(std::size_t pos, bool settle, bool alt_allowed) const;
  Token decode_plain(std::size_t pos, bool settle) const;
  Token decode_alt(std::size_t pos, bool settle, bool alt_allowed) const;
  Token decode_exact(std::size_t pos, bool settle) const;
  Token decode_csi(std::size_t pos, bool settle) const;
  Token decode_ss3(std::size_t pos, bool settle) const;
  Token decode_string(std::size_t pos, bool settle) const;

  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  Clock::time_point deadline_{};
  // Bytes below 0x80 that are Backspace: 0x08, 0x7F and the erase character.
  std::bitset<128> backspace_bytes_;
  std::vector<TerminalKeyString> terminal_strings_;
  screen::CharacterSet character_set_ = screen::CharacterSet::utf8();
};

}  // namespace keys
