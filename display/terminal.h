// The real terminal: the screen model drawn on a terminal device through terminfo, in raw mode
// while the program runs, given back as found at every end.
//
// A terminal that refuses a change of mode or the bytes sent to it is lost (it hung up, or was
// taken away): while it is set up, the constructor throws TerminalSetupError and the program
// does not start; once it runs, nothing more is sent to it and its mode is left alone, while
// the signals are still put back at the end. The key reader then sees the end of its input.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/glyph_encoding.h"
#include "display/renderer.h"
#include "display/row_layout.h"
#include "display/terminal_error.h"
#include "display/terminal_terminfo.h"
#include "posix/descriptor.h"

namespace display {

class Terminal final : public Display {
 public:
  // Takes over terminal `fd` (closed at the end when `owns_fd`) as terminfo type `term` ($TERM
  // when null), drawing cells with `glyphs`. Only one Terminal may exist at a time. Throws
  // TerminalSetupError when the terminal cannot be set up.
  Terminal(int fd, bool owns_fd, const char* term, GlyphEncoding glyphs);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void present(const screen::Screen& screen) override;
  void suspend() override;
  void resume() override;
  void restore() override;

  // Readable after the terminal was resized or the program continued after a stop; the key
  // reader polls it to redraw at once.
  int wake_fd() const override;

 private:
  void take_again();
  void refresh_size();
  void show_size_notice();
  void arm_guard();
  std::string give_back_bytes() const;
  void send(std::string_view bytes);
  void change_mode(const termios& mode);

  posix::Descriptor owned_;  // the terminal when it is this one's to close
  int fd_;
  termios found_{};
  termios raw_{};
  TerminfoOps ops_;
  Renderer renderer_;
  int cols_ = 0;
  int rows_ = 0;
  bool size_known_ = false;
  bool notice_shown_ = false;
  bool drawn_ = false;
  bool suspended_ = false;
  bool restored_ = false;
  bool lost_ = false;
};

// Where the program's screen and text go, as looked at once at start.
struct OpenedDisplay {
  std::unique_ptr<Display> display;
  // True when standard output is not a terminal: the program's text then goes to it instead of
  // the screen.
  bool output_redirected = false;
};

// The display the program draws on with `glyphs`: the terminal of `stdout_fd` when it is one,
// else the controlling terminal at `tty_path` when there is one, else nowhere. Throws
// TerminalSetupError when a terminal exists but cannot be set up.
OpenedDisplay open_display(const GlyphEncoding& glyphs, int stdout_fd = 1,
                           const char* tty_path = "/dev/tty");

}  // namespace display
