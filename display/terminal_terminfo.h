// Terminal operations as bytes, from the terminfo description of the terminal.
#pragma once

#include <optional>
#include <string>

#include "display/glyph_encoding.h"
#include "display/terminal_ops.h"

namespace display {

// The capabilities the renderer uses, copied out of terminfo. An empty string is one the
// terminal lacks.
struct TerminalCaps {
  std::string cup;
  std::string clear;
  std::string ed;  // used from the home cell when clear is missing
  std::string el;
  std::string civis;
  std::string cnorm;
  std::string cvvis;
  std::string bel;
  std::string ss;  // Ss: the DECSCUSR cursor style extension
  std::string se;  // Se
  std::string cr;
  std::string cud1;
  // Writing the last column wraps the cursor at once (automatic margins without the delayed
  // wrap of xenl).
  bool wraps_at_once = false;
};

// Sets up terminfo for terminal `fd` as type `term` ($TERM when null) and reads its
// capabilities. The terminal's entry stays the current one, whose padding rules (pad
// character, the terminal's speed) every TerminfoOps sends by. Throws TerminalSetupError,
// naming the cause, for an unknown type or one that cannot address the cursor or clear its
// screen.
TerminalCaps load_terminal_caps(int fd, const char* term);

// A cell of the terminal, its row and column counted from 1.
struct TerminalCell {
  int row;
  int col;
};

class TerminfoOps final : public TerminalOps {
 public:
  TerminfoOps(TerminalCaps caps, GlyphEncoding encoding);

  void clear_all() override;
  void move_to(int row, int col) override;
  void next_line() override;
  void text(std::string_view cells) override;
  void clear_to_end_of_line() override;
  void show_cursor(screen::CursorShape shape) override;
  void hide_cursor() override;
  void beep() override;
  int move_cost(int row, int col) const override;
  int glyph_cost(std::uint8_t cell) const override;
  std::optional<int> next_line_cost() const override;
  std::optional<int> clear_to_end_of_line_cost() const override;

  // The terminal's size (0 when unknown). On one 80 columns wide that wraps at once, column 80
  // already moves the cursor on, and next_line is not used; clearing it affects all its rows.
  void set_size(int cols, int rows) {
    width_ = cols;
    rows_ = rows > 0 ? rows : screen::screen_rows;
  }

  // What gives the terminal back as it stands, apart from the bytes gathered: the move to
  // `cursor` when there is one, then the cursor visible, in the terminal's own shape when this
  // program ever changed it.
  std::string give_back_bytes(std::optional<TerminalCell> cursor) const;
  // Appends bytes as they are (text the program composed itself, such as the size notice).
  void raw(std::string_view bytes) { out_ += bytes; }
  // The bytes gathered since the last call.
  std::string take();

 private:
  std::string address(int row, int col) const;
  // Appends a terminal string as tputs sends it, for an operation on `affected_rows` rows: every
  // capability reaches the output here.
  void send(const std::string& terminal_string, int affected_rows = 1);

  TerminalCaps caps_;
  GlyphEncoding encoding_;
  std::string out_;
  bool shape_changed_ = false;
  int width_ = 0;
  int rows_ = screen::screen_rows;
};

}  // namespace display
