// The terminal's modes and the program's signals around them: raw mode, setting a mode, the
// keyboard's signals while a child has the terminal, and the handlers that give the terminal
// back when the program is killed or crashes. One terminal at a time is guarded.
#pragma once

#include <termios.h>

#include <string_view>

namespace console {

// The program's mode derived from the mode found: no signal keys, no flow control, CR kept as
// CR, no echo, bytes delivered at once.
termios raw_mode_of(const termios& found);

// Puts `mode` on terminal `fd` once its output has drained, again after an interruption by a
// signal. False when the terminal refuses it.
bool set_terminal_mode(int fd, const termios& mode);

// Ignores SIGINT and SIGQUIT, which the keyboard sends again while the terminal is in its
// original mode for a child program; restore_keyboard_signals puts back what was there.
void ignore_keyboard_signals();
void restore_keyboard_signals();

// Installs the handlers for SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that
// write the give-back bytes to `fd`, put back `found`, and die of the signal; and the SIGWINCH
// handler that wakes resize_wake_fd().
void install_terminal_guard(int fd, const termios& found);
// Sets the bytes the handlers write (at most 255; the cursor's give-back). Safe against a
// signal arriving meanwhile.
void set_guard_bytes(std::string_view bytes);
// Removes the handlers, putting back those that were there before.
void remove_terminal_guard();

// A descriptor that turns readable when the terminal was resized.
int resize_wake_fd();
// True once after each resize; empties the wake descriptor.
bool take_resize();

}  // namespace console
