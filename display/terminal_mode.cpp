// Raw mode and the async-signal-safe give-back of the terminal.
#include "display/terminal_mode.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace console {
namespace {

// The signals that end the program with the terminal still in raw mode.
constexpr std::array<int, 7> fatal_signals = {SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// State read by the handlers: written only while no handler can use a half-written part.
int guard_fd = -1;
termios guard_mode{};
// Two buffers for the give-back bytes; the handler reads the one `guard_active` names.
char guard_bytes[2][256];
volatile sig_atomic_t guard_length[2] = {0, 0};
volatile sig_atomic_t guard_active = 0;

std::array<struct sigaction, fatal_signals.size()> previous_fatal{};
struct sigaction previous_winch {};

// The signals a terminal in its original mode sends for Ctrl+C and Ctrl+\.
constexpr std::array<int, 2> keyboard_signals = {SIGINT, SIGQUIT};
std::array<struct sigaction, keyboard_signals.size()> previous_keyboard{};
int wake_pipe[2] = {-1, -1};

// Gives the terminal back and dies of the same signal (the handler was reset to the default).
void on_fatal_signal(int sig) {
  const int active = guard_active;
  ssize_t ignored = write(guard_fd, guard_bytes[active], static_cast<size_t>(guard_length[active]));
  (void)ignored;
  tcsetattr(guard_fd, TCSANOW, &guard_mode);
  raise(sig);
}

// Wakes whoever polls the resize descriptor.
void on_resize(int) {
  const int saved_errno = errno;
  ssize_t ignored = write(wake_pipe[1], "w", 1);
  (void)ignored;
  errno = saved_errno;
}

}  // namespace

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

void ignore_keyboard_signals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < keyboard_signals.size(); ++i) {
    sigaction(keyboard_signals[i], &ignore, &previous_keyboard[i]);
  }
}

void restore_keyboard_signals() {
  for (std::size_t i = 0; i < keyboard_signals.size(); ++i) {
    sigaction(keyboard_signals[i], &previous_keyboard[i], nullptr);
  }
}

void install_terminal_guard(int fd, const termios& found) {
  guard_fd = fd;
  guard_mode = found;
  guard_length[0] = 0;
  guard_length[1] = 0;
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;

  struct sigaction fatal {};
  fatal.sa_handler = on_fatal_signal;
  fatal.sa_flags = SA_RESETHAND;
  sigfillset(&fatal.sa_mask);
  for (std::size_t i = 0; i < fatal_signals.size(); ++i) sigaction(fatal_signals[i], &fatal, &previous_fatal[i]);

  struct sigaction winch {};
  winch.sa_handler = on_resize;
  winch.sa_flags = SA_RESTART;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &previous_winch);
}

void set_guard_bytes(std::string_view bytes) {
  const int spare = 1 - guard_active;
  const std::size_t length = std::min(bytes.size(), sizeof guard_bytes[spare]);
  std::copy_n(bytes.data(), length, guard_bytes[spare]);
  guard_length[spare] = static_cast<sig_atomic_t>(length);
  guard_active = spare;
}

void remove_terminal_guard() {
  for (std::size_t i = 0; i < fatal_signals.size(); ++i) sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
  sigaction(SIGWINCH, &previous_winch, nullptr);
}

int resize_wake_fd() { return wake_pipe[0]; }

bool take_resize() {
  char drain[64];
  bool resized = false;
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], drain, sizeof drain) > 0) resized = true;
  return resized;
}

}  // namespace console
