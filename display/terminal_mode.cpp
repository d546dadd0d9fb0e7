// Raw mode, setting a mode, and the wait for the foreground.
#include "display/terminal_mode.h"

#include <errno.h>
#include <unistd.h>

namespace display {

termios raw_mode_of(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool set_terminal_mode(int fd, const termios& mode) {
  int result;
  do {
    result = tcsetattr(fd, TCSADRAIN, &mode);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// tcdrain is the terminal operation that changes nothing but is checked like a change of mode:
// from the background the kernel stops the process group with SIGTTOU and restarts the call
// once the group is continued, again while it is still in the background.
void wait_for_foreground(int fd) {
  while (tcdrain(fd) != 0 && errno == EINTR) {
  }
}

}  // namespace display
