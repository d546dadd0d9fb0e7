// The child's output on the screen model: control bytes, wrapping, the 25-row scroll, escape
// sequences and UTF-8.
#include "shell/teletype.h"

#include <algorithm>
#include <span>

#include "keys/escape_bytes.h"
#include "runtime/ascii.h"
#include "screen/cp437.h"
#include "screen/utf8.h"

namespace shell {
namespace {

namespace ascii = runtime::ascii;
constexpr std::uint8_t no_glyph = '?';

}  // namespace

void Teletype::feed(std::string_view bytes) {
  for (char c : bytes) take(static_cast<std::uint8_t>(c));
}

void Teletype::finish() {
  if (utf8_length_ > 0) flush_broken_utf8();
  state_ = State::text;
}

void Teletype::take(std::uint8_t byte) {
  if (state_ == State::text) {
    text_byte(byte);
  } else {
    take_escape(byte);
  }
}

// One byte while an escape sequence is open. As on a VT terminal, a control byte inside a
// sequence acts as it does in text and the sequence goes on; ESC starts a new sequence; a byte
// that cannot belong to a sequence ends it and is drawn as text.
void Teletype::take_escape(std::uint8_t byte) {
  if (state_ == State::string) {
    if (byte == ascii::bell) state_ = State::text;
    if (byte == ascii::escape) state_ = State::string_escape;
    return;
  }
  if (state_ == State::string_escape) {
    // ESC \ is the string terminator; ESC with anything else ends the string and opens a new
    // sequence with that byte.
    state_ = byte == keys::escape::string_terminator ? State::text : State::escape;
    if (byte == keys::escape::string_terminator) return;
  }
  if (byte == ascii::escape) {
    state_ = State::escape;
  } else if (byte < 0x20) {
    text_byte(byte);
  } else if (byte >= 0x7F) {
    state_ = State::text;
    text_byte(byte);
  } else {
    state_ = after_printable(state_, byte);
  }
}

// ESC [ opens a control sequence, which parameter and intermediate bytes carry on to its final
// byte; ESC with a string opener opens a control string; ESC with intermediate bytes waits for a
// byte that is none; any other byte after ESC ends the sequence at once.
Teletype::State Teletype::after_printable(State state, std::uint8_t byte) {
  switch (state) {
    case State::escape:
      if (byte == keys::escape::csi_opener) return State::csi;
      if (keys::escape::opens_control_string(byte)) return State::string;
      return keys::escape::is_intermediate(byte) ? State::escape_intermediate : State::text;
    case State::escape_intermediate:
      return keys::escape::is_intermediate(byte) ? State::escape_intermediate : State::text;
    case State::csi:
      return keys::escape::is_parameter(byte) || keys::escape::is_intermediate(byte) ? State::csi : State::text;
    case State::text:
    case State::string:
    case State::string_escape:
      break;
  }
  return State::text;
}

// One byte of text: a control byte of the teletype, the start of an escape sequence, a byte of
// a UTF-8 character, or a glyph.
void Teletype::text_byte(std::uint8_t byte) {
  if (byte >= 0x80) {
    utf8_byte(byte);
    return;
  }
  if (utf8_length_ > 0) flush_broken_utf8();
  switch (byte) {
    case ascii::bell:
      screen_.beep();
      return;
    case ascii::backspace:
      back_space();
      return;
    case ascii::tab:
      tab();
      return;
    case ascii::line_feed:
      line_feed();
      return;
    case ascii::carriage_return:
      screen_.set_position(screen_.row(), 1);
      return;
    case ascii::escape:
      state_ = State::escape;
      return;
    default:
      glyph(byte);
  }
}

// Collects a UTF-8 character and draws its code page 437 glyph, '?' for a character without
// one and for each broken sequence.
void Teletype::utf8_byte(std::uint8_t byte) {
  utf8_[utf8_length_++] = byte;
  std::size_t used = 0;
  while (used < utf8_length_) {
    const screen::DecodedChar decoded =
        screen::decode_utf8(std::span<const std::uint8_t>(utf8_.data() + used, utf8_length_ - used));
    if (decoded.status == screen::DecodedChar::Status::incomplete) break;
    glyph(decoded.status == screen::DecodedChar::Status::complete
              ? screen::cp437_byte_of(decoded.code_point).value_or(no_glyph)
              : no_glyph);
    used += decoded.length;
  }
  std::copy(utf8_.begin() + static_cast<std::ptrdiff_t>(used),
            utf8_.begin() + static_cast<std::ptrdiff_t>(utf8_length_), utf8_.begin());
  utf8_length_ -= used;
}

// A UTF-8 character cut short by a byte that cannot continue it: one '?'.
void Teletype::flush_broken_utf8() {
  utf8_length_ = 0;
  glyph(no_glyph);
}

// Puts a byte into the cell at the cursor; past column 80 it goes on at column 1 of the next row.
void Teletype::glyph(std::uint8_t byte) {
  if (screen_.col() == screen::pending_col) {
    screen_.set_position(screen_.row(), 1);
    line_feed();
  }
  screen_.write_glyph(byte);
}

// One row down in the same column; on row 25 all 25 rows scroll up instead.
void Teletype::line_feed() {
  if (screen_.row() == screen::screen_rows) {
    screen_.scroll_up(screen::screen_rows);
  } else {
    screen_.set_position(screen_.row() + 1, screen_.col());
  }
}

// One column left of the cell the cursor is shown in; nothing in column 1.
void Teletype::back_space() {
  const int col = std::min(screen_.col(), screen::screen_cols);
  screen_.set_position(screen_.row(), std::max(col - 1, 1));
}

// On to the next tab stop (columns 9, 17, ..., 73); from column 73 on, past column 80.
void Teletype::tab() {
  const int col = std::min(screen_.col(), screen::screen_cols);
  const int next_stop = (col - 1) / screen::tab_width * screen::tab_width + screen::tab_width + 1;
  screen_.set_position(screen_.row(), std::min(next_stop, screen::pending_col));
}

}  // namespace shell
