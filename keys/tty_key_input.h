// Keys from a terminal: the bytes waiting on its descriptor, decoded.
#pragma once

#include <functional>
#include <span>
#include <utility>

#include "keys/key_decoder.h"
#include "keys/key_input.h"

namespace keys {

class TtyKeyInput : public KeyInput {
 public:
  using Clock = KeyDecoder::Clock;
  using Now = std::function<Clock::time_point()>;

  // Reads keys from the terminal `fd` (left open), with its erase character as Backspace and
  // `terminal_strings` (its terminfo key strings) besides the built-in forms. `now` tells the
  // time, for the wait of a lone ESC.
  explicit TtyKeyInput(int fd, std::span<const TerminalKeyString> terminal_strings = {},
                       Now now = Clock::now);

  // Reads typed characters in `set`, the terminal's character set (UTF-8 until then).
  void use_character_set(screen::CharacterSet set) { decoder_.set_character_set(std::move(set)); }

  // Makes wait() return also when `fd` becomes readable (a resized terminal to redraw).
  void wake_on(int fd) { wake_fd_ = fd; }

  Key poll() override;
  void wait() override;
  // True once the terminal has hung up and every key read before is taken.
  bool ended() override;
  void discard_typeahead() override;
  bool is_keyboard() const override { return true; }

 private:
  void read_available();

  int fd_;
  Now now_;
  KeyDecoder decoder_;
  bool hung_up_ = false;
  int wake_fd_ = -1;
};

}  // namespace keys
