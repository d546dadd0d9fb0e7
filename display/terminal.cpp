// The terminal device: terminfo bytes from the renderer, one write per present, the size notice.
#include "display/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "display/terminal_mode.h"
#include "display/terminal_signals.h"
#include "posix/write_all.h"

namespace display {

// The owner of an owned terminal comes first, so that it is closed when any later step of the
// set-up throws.
Terminal::Terminal(int fd, bool owns_fd, const char* term, GlyphEncoding glyphs)
    : owned_(owns_fd ? posix::Descriptor(fd) : posix::Descriptor()),
      fd_(fd),
      ops_(load_terminal_caps(fd, term), std::move(glyphs)) {
  wait_for_foreground(fd_);
  if (tcgetattr(fd_, &found_) != 0) {
    throw TerminalSetupError(std::string("cannot read the terminal's mode: ") + std::strerror(errno));
  }
  raw_ = raw_mode_of(found_);
  install_terminal_guard(fd_, found_);
  arm_guard();
  if (!set_terminal_mode(fd_, raw_)) {
    const int error = errno;
    remove_terminal_guard();
    throw TerminalSetupError(std::string("cannot set the terminal's mode: ") + std::strerror(error));
  }
}

Terminal::~Terminal() { restore(); }

int Terminal::wake_fd() const { return terminal_wake_fd(); }

// Draws the screen, or the size notice while the terminal is too small. While a child runs
// (suspended) its output is drawn too, as it arrives.
void Terminal::present(const screen::Screen& screen) {
  if (restored_) return;
  const TerminalWakes wakes = take_terminal_wakes();
  if (lost_) return;
  if (wakes.continued) take_again();
  if (wakes.resized || wakes.continued || !size_known_) refresh_size();
  const bool too_small = size_known_ && !shows_screen(cols_, rows_);
  if (too_small) {
    if (!notice_shown_) show_size_notice();
    renderer_.sound_beeps(screen, ops_);
    send(ops_.take());
    return;
  }
  notice_shown_ = false;
  renderer_.draw(screen, ops_);
  drawn_ = true;
  send(ops_.take());
  arm_guard();
}

// The keyboard's signals are ignored before the mode that sends them is back, and only taken
// again once raw mode is.
void Terminal::suspend() {
  if (suspended_ || restored_) return;
  ignore_keyboard_signals();
  change_mode(found_);
  suspended_ = true;
}

void Terminal::resume() {
  if (!suspended_ || restored_) return;
  change_mode(raw_);
  restore_keyboard_signals();
  suspended_ = false;
  renderer_.forget();
  notice_shown_ = false;
}

// After a stop the terminal is in its original mode and shows what others wrote meanwhile: the
// program's mode again (the original one while a child runs), and everything drawn anew.
void Terminal::take_again() {
  change_mode(suspended_ ? found_ : raw_);
  renderer_.forget();
  notice_shown_ = false;
}

// Puts the cursor at the model's cursor, visible in its own shape, and the mode back as found.
void Terminal::restore() {
  if (restored_) return;
  restored_ = true;
  const std::string give_back = give_back_bytes();
  set_guard_bytes(give_back);
  send(give_back);
  change_mode(found_);
  if (suspended_) restore_keyboard_signals();
  remove_terminal_guard();
}

// Rebuilds what the signal handlers write: the bytes that give the cursor back as of now.
void Terminal::arm_guard() { set_guard_bytes(give_back_bytes()); }

// The cursor put where the model has it once the screen was drawn, then given back.
std::string Terminal::give_back_bytes() const {
  if (!drawn_) return ops_.give_back_bytes(std::nullopt);
  return ops_.give_back_bytes(TerminalCell{renderer_.cursor_row(), renderer_.cursor_col()});
}

void Terminal::send(std::string_view bytes) {
  if (!lost_ && !posix::write_all(fd_, bytes).whole) lost_ = true;
}

void Terminal::change_mode(const termios& mode) {
  if (!lost_ && !set_terminal_mode(fd_, mode)) lost_ = true;
}

// Reads the terminal's size; a terminal that tells none is taken as big enough.
void Terminal::refresh_size() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    size_known_ = false;
    return;
  }
  // A terminal may move or cut its content when resized: draw everything again.
  if (size_known_ && (size.ws_col != cols_ || size.ws_row != rows_)) {
    notice_shown_ = false;
    renderer_.forget();
  }
  cols_ = size.ws_col;
  rows_ = size.ws_row;
  ops_.set_size(cols_, rows_);
  renderer_.set_terminal_rows(rows_);
  size_known_ = true;
}

// Replaces everything on the terminal with the request for a bigger one.
void Terminal::show_size_notice() {
  const std::string notice = "Tallymoor needs a terminal of at least " + std::to_string(min_terminal_cols) + "x" +
                             std::to_string(min_terminal_rows) + "; this one is " + std::to_string(cols_) + "x" +
                             std::to_string(rows_) + ".";
  renderer_.forget();
  ops_.hide_cursor();
  ops_.clear_all();
  ops_.raw(notice);
  send(ops_.take());
  notice_shown_ = true;
}

OpenedDisplay open_display(const GlyphEncoding& glyphs, int stdout_fd, const char* tty_path) {
  if (isatty(stdout_fd)) return {std::make_unique<Terminal>(stdout_fd, false, nullptr, glyphs), false};
  const int tty = open(tty_path, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return {std::make_unique<NullDisplay>(), true};
  return {std::make_unique<Terminal>(tty, true, nullptr, glyphs), true};
}

}  // namespace display
