// The teletype that draws a child program's terminal output on the screen model: the few
// control bytes a listing uses, wrapping and scrolling all 25 rows, escape sequences dropped and
// UTF-8 shown as its code page 437 glyph. It keeps a sequence cut between two reads and never
// touches a process or a terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace shell {

class Teletype {
 public:
  explicit Teletype(screen::Screen& screen) : screen_(screen) {}

  // Draws `bytes` from the screen's cursor on; a sequence cut at the end goes on in the next call.
  void feed(std::string_view bytes);
  // The output has ended: an unfinished UTF-8 character is drawn as '?', an unfinished escape
  // sequence is dropped.
  void finish();

 private:
  // Where the bytes of an escape sequence stand: ESC seen, ESC with intermediate bytes, a control
  // sequence (CSI), a control string (OSC, DCS, SOS, PM, APC) and an ESC inside such a string.
  enum class State : std::uint8_t { text, escape, escape_intermediate, csi, string, string_escape };

  // Where a printable byte (0x20-0x7E) takes an escape sequence: on inside it, or back to text
  // once it was the sequence's final byte.
  static State after_printable(State state, std::uint8_t byte);

  void take(std::uint8_t byte);
  void take_escape(std::uint8_t byte);
  void text_byte(std::uint8_t byte);
  void utf8_byte(std::uint8_t byte);
  void flush_broken_utf8();
  void glyph(std::uint8_t byte);
  void line_feed();
  void back_space();
  void tab();

  screen::Screen& screen_;
  State state_ = State::text;
  std::array<std::uint8_t, 4> utf8_{};
  std::size_t utf8_length_ = 0;
};

}  // namespace shell
