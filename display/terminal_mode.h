// The terminal's raw mode, and the signal handlers that give the terminal back when the program
// is killed or crashes. One terminal at a time is guarded.
#pragma once

#include <termios.h>

#include <string_view>

namespace console {

// The program's mode derived from the mode found: no signal keys, no flow control, CR kept as
// CR, no echo, bytes delivered at once.
termios raw_mode_of(const termios& found);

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
