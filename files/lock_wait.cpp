// A bounded blocking wait for a lock: a timer signal interrupts the blocked flock.
#include "files/lock_wait.h"

#include <signal.h>
#include <sys/file.h>
#include <sys/time.h>

#include <cerrno>

namespace files {

namespace {

// After the wait has run out, the timer fires again at this interval, so that a signal that
// came just before the call blocked is followed by another one that interrupts it.
constexpr std::chrono::microseconds repeat_interval{10000};

// The timer signal only interrupts the wait.
void interrupt_wait(int) {}

timeval as_timeval(std::chrono::microseconds time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
  return timeval{static_cast<time_t>(seconds.count()),
                 static_cast<suseconds_t>((time - seconds).count())};
}

// The process's interval timer and SIGALRM action, set for the wait and put back after it.
class WaitTimer {
 public:
  explicit WaitTimer(std::chrono::milliseconds wait) {
    struct sigaction action {};
    action.sa_handler = interrupt_wait;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the blocked flock must return
    sigaction(SIGALRM, &action, &previous_action_);
    const itimerval timer{as_timeval(repeat_interval), as_timeval(wait)};
    setitimer(ITIMER_REAL, &timer, &previous_timer_);
  }
  ~WaitTimer() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_action_, nullptr);
    setitimer(ITIMER_REAL, &previous_timer_, nullptr);
  }
  WaitTimer(const WaitTimer&) = delete;
  WaitTimer& operator=(const WaitTimer&) = delete;

 private:
  struct sigaction previous_action_ {};
  itimerval previous_timer_{};
};

}  // namespace

int lock_waiting(int fd, std::chrono::milliseconds wait) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  if (errno != EWOULDBLOCK || wait <= std::chrono::milliseconds::zero()) return -1;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const WaitTimer timer(wait);
  for (;;) {
    if (::flock(fd, LOCK_EX) == 0) return 0;
    if (errno != EINTR) return -1;
    // Interrupted: by the timer once the wait has run out, or by another signal meanwhile.
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      return -1;
    }
  }
}

}  // namespace files
