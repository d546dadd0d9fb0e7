// The terminal given back from a signal handler, the stop of job control, and the wakes.
#include "display/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace display {
namespace {

// The signals that end the program with the terminal still in raw mode.
constexpr std::array<int, 9> fatal_signals = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT, SIGSEGV,
                                              SIGBUS,  SIGFPE, SIGILL, SIGABRT};

// State read by the handlers: written while none of them is installed.
int guard_fd = -1;
termios guard_mode{};
// Two buffers for the bytes that give the cursor back; the handler reads the one `guard_active`
// names. The spare one is filled while the handler may still read the other, then named by a
// release store, which the handler's acquire load pairs with: the bytes and the length it reads
// are all written before the name it finds.
char guard_bytes[2][256];
std::size_t guard_length[2] = {0, 0};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> guard_active{0};

std::array<struct sigaction, fatal_signals.size()> previous_fatal{};
struct sigaction previous_stop {};
struct sigaction previous_continue {};
struct sigaction previous_winch {};
struct sigaction stop_action {};

// The signals a terminal in its original mode sends for Ctrl+C and Ctrl+\.
constexpr std::array<int, 2> keyboard_signals = {SIGINT, SIGQUIT};
std::array<struct sigaction, keyboard_signals.size()> previous_keyboard{};

// The wakes: a flag each, set before the pipe is written so that the reader, which empties the
// pipe before it looks at the flags, never misses one.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> resized{false};
std::atomic<bool> continued{false};
int wake_pipe[2] = {-1, -1};

void wake(std::atomic<bool>& flag) {
  const int saved_errno = errno;
  flag.store(true);
  ssize_t ignored = write(wake_pipe[1], "w", 1);
  (void)ignored;
  errno = saved_errno;
}

// The bytes that give the cursor back, and the mode as found.
void give_back_terminal() {
  const int active = guard_active.load(std::memory_order_acquire);
  ssize_t ignored = write(guard_fd, guard_bytes[active], guard_length[active]);
  (void)ignored;
  tcsetattr(guard_fd, TCSANOW, &guard_mode);
}

// Gives the terminal back and dies of the same signal (the handler was reset to the default).
void on_fatal_signal(int sig) {
  give_back_terminal();
  raise(sig);
}

// The action of `handler` with no signal blocked besides its own.
struct sigaction action_of(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  return action;
}

// Gives the terminal back and stops as SIGTSTP's default action does. Once continued, or at
// once when the stop is refused (an orphaned process group is not stopped), the program goes
// on and takes the terminal again.
void on_stop_signal(int) {
  const int saved_errno = errno;
  give_back_terminal();
  const struct sigaction stop_by_default = action_of(SIG_DFL, 0);
  sigaction(SIGTSTP, &stop_by_default, nullptr);
  sigset_t stop_only;
  sigemptyset(&stop_only);
  sigaddset(&stop_only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &stop_action, nullptr);
  wake(continued);
  errno = saved_errno;
}

// Every continue, also after a SIGSTOP, which no handler sees and which leaves the mode as it
// was: whatever ran meanwhile may have written to the terminal.
void on_continue(int) { wake(continued); }

void on_resize(int) { wake(resized); }

}  // namespace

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
  resized = false;
  continued = false;
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;

  struct sigaction fatal {};
  fatal.sa_handler = on_fatal_signal;
  fatal.sa_flags = SA_RESETHAND;
  sigfillset(&fatal.sa_mask);
  for (std::size_t i = 0; i < fatal_signals.size(); ++i) sigaction(fatal_signals[i], &fatal, &previous_fatal[i]);

  stop_action = action_of(on_stop_signal, SA_RESTART);
  sigaction(SIGTSTP, &stop_action, &previous_stop);
  const struct sigaction continue_action = action_of(on_continue, SA_RESTART);
  sigaction(SIGCONT, &continue_action, &previous_continue);
  const struct sigaction resize_action = action_of(on_resize, SA_RESTART);
  sigaction(SIGWINCH, &resize_action, &previous_winch);
}

void set_guard_bytes(std::string_view bytes) {
  const int spare = 1 - guard_active.load(std::memory_order_relaxed);
  const std::size_t length = std::min(bytes.size(), sizeof guard_bytes[spare]);
  std::copy_n(bytes.data(), length, guard_bytes[spare]);
  guard_length[spare] = length;
  guard_active.store(spare, std::memory_order_release);
}

void remove_terminal_guard() {
  for (std::size_t i = 0; i < fatal_signals.size(); ++i) sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
  sigaction(SIGTSTP, &previous_stop, nullptr);
  sigaction(SIGCONT, &previous_continue, nullptr);
  sigaction(SIGWINCH, &previous_winch, nullptr);
}

int terminal_wake_fd() { return wake_pipe[0]; }

TerminalWakes take_terminal_wakes() {
  char drain[64];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], drain, sizeof drain) > 0) {
  }
  return {resized.exchange(false), continued.exchange(false)};
}

}  // namespace display
