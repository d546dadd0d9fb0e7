// Keys from redirected standard input: its bytes, one key at a time, read in the locale's
// character set (keys/stream_keys.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "keys/key_input.h"
#include "screen/charset.h"

namespace keys {

class StreamKeyInput : public KeyInput {
 public:
  // Reads keys from `fd` (a file or a pipe, left open); every byte a key of its own until a
  // character set is given.
  explicit StreamKeyInput(int fd);

  // Reads the bytes from 80h up in `set`, the locale's character set.
  void use_character_set(screen::CharacterSet set) { set_ = std::move(set); }

  Key poll() override;
  void wait() override;
  bool ended() override;
  // Keeps every byte: the bytes of redirected input are the keys in full, not keys typed ahead,
  // and dropping a read's worth would skip an arbitrary stretch of them.
  void discard_typeahead() override {}
  bool is_keyboard() const override { return false; }

 private:
  void read_more();

  int fd_;
  std::optional<screen::CharacterSet> set_;
  std::vector<std::uint8_t> buffer_;
  std::size_t next_ = 0;
  bool at_end_ = false;
  // The bytes not yet taken are the start of a character whose rest has not come.
  bool rest_awaited_ = false;
};

}  // namespace keys
