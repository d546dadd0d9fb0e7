// Keys from redirected standard input: each byte is the key with that character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "keys/key_input.h"

namespace console {

class StreamKeyInput : public KeyInput {
 public:
  // Reads keys from `fd` (a file or a pipe, left open).
  explicit StreamKeyInput(int fd);

  Key poll() override;
  void wait() override;
  bool ended() override;
  // Keeps every byte: the bytes of redirected input are the keys in full, not keys typed ahead,
  // and dropping a read's worth would skip an arbitrary stretch of them.
  void discard_typeahead() override {}
  bool is_keyboard() const override { return false; }

 private:
  void fill();

  int fd_;
  std::vector<std::uint8_t> buffer_;
  std::size_t next_ = 0;
  bool at_end_ = false;
};

}  // namespace console
