// The program's signals around the terminal: the handlers that give the terminal back when the
// program is killed, crashes or is stopped by job control, the wakes after a resize or a
// continue, and the keyboard's signals while a child has the terminal. One terminal at a time
// is guarded.
#pragma once

#include <termios.h>

#include <string_view>

namespace display {

// Ignores SIGINT and SIGQUIT, which the keyboard sends again while the terminal is in its
// original mode for a child program; restore_keyboard_signals puts back what was there.
void ignore_keyboard_signals();
void restore_keyboard_signals();

// Installs the handlers. SIGTERM, SIGHUP, SIGINT, SIGQUIT (sent from outside: raw mode sends
// none), SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT write the bytes that give the cursor back
// to `fd`, put back `found`, and die of the signal. SIGTSTP does the same but stops the program
// as its default action does; SIGCONT and SIGWINCH wake terminal_wake_fd() to have the terminal
// taken again and redrawn, or measured again.
void install_terminal_guard(int fd, const termios& found);
// Sets the bytes the handlers write (at most 255: those that give the cursor back). Safe
// against a signal arriving meanwhile.
void set_guard_bytes(std::string_view bytes);
// Removes the handlers, putting back those that were there before.
void remove_terminal_guard();

// What happened to the terminal since the last take_terminal_wakes(), each told once.
struct TerminalWakes {
  // The terminal was resized.
  bool resized = false;
  // The program went on after a stop: the terminal may be in another mode and show anything.
  bool continued = false;
};

// A descriptor that turns readable when take_terminal_wakes() has something to tell.
int terminal_wake_fd();
// Empties the wake descriptor and tells what woke it.
TerminalWakes take_terminal_wakes();

}  // namespace display
