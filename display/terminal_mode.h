// The terminal's modes: raw mode derived from the mode found, setting a mode, and waiting to be
// the terminal's foreground job before touching it.
#pragma once

#include <termios.h>

namespace display {

// The program's mode derived from the mode found: no signal keys, no flow control, CR kept as
// CR, no echo, bytes delivered at once.
termios raw_mode_of(const termios& found);

// Puts `mode` on terminal `fd` once its output has drained, again after an interruption by a
// signal. False when the terminal refuses it.
bool set_terminal_mode(int fd, const termios& mode);

// Returns once the program's process group is the foreground job of terminal `fd`, its
// controlling terminal. Started in the background, it stops with SIGTTOU (the default action,
// as for any program touching its terminal from there) until a shell's `fg` continues it,
// before reading the mode the shell hands over. Returns at once on a terminal the program does
// not control, and when SIGTTOU is ignored or its process group orphaned (no shell can bring it
// to the foreground).
void wait_for_foreground(int fd);

}  // namespace display
