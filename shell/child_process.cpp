// forkpty, the exec report pipe, the read loop over the pseudo-terminal's master side and the
// child reaped on every way out.
#include "shell/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "posix/descriptor.h"
#include "runtime/error.h"
#include "screen/screen.h"
#include "shell/command_line.h"

namespace shell {
namespace {

// How long the terminal is watched between looks at whether the child has ended, and how long
// it is drained after the end when something else (a process the child left behind) still
// holds it open.
constexpr int watch_ms = 50;
constexpr int settle_ms = 100;

// Raises the run-time error for a start that failed with `err`.
[[noreturn]] void raise_start_failure(int err) { runtime::raise_error(start_failure_error(err)); }

// In the child: standard input back to the program's own, then the program. If either fails,
// the reason goes up the report pipe (which exec closes when it succeeds). Async-signal-safe
// calls only.
[[noreturn]] void exec_child(char* const argv[], int saved_stdin, int report_fd) {
  if (::dup2(saved_stdin, STDIN_FILENO) >= 0) ::execv(argv[0], argv);
  const int err = errno;
  [[maybe_unused]] const ssize_t sent = ::write(report_fd, &err, sizeof err);
  ::_exit(127);
}

// The errno the child reported, or 0 when exec closed the pipe with nothing in it.
int read_start_report(int fd) {
  int err = 0;
  ssize_t got;
  do {
    got = ::read(fd, &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof err) ? err : 0;
}

// The child process, reaped on every way out: once it has ended, or, when its output is
// abandoned because drawing it failed, after its session has been killed.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (reaped_) return;
    // The child leads a session of its own; what it started there goes too.
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    wait();
  }

  // True once the child has ended; it is reaped then.
  bool ended() {
    if (reaped_) return true;
    pid_t got;
    do {
      got = ::waitpid(pid_, nullptr, WNOHANG);
    } while (got < 0 && errno == EINTR);
    reaped_ = got != 0;
    return reaped_;
  }

  // Waits for the child to end and reaps it.
  void wait() {
    if (reaped_) return;
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }

 private:
  pid_t pid_;
  bool reaped_ = false;
};

// Reads the terminal until the child has ended and every holder of the terminal's other side
// has closed it (EIO), or, after the end, nothing more comes for a while. A readable `wake_fd`
// is handed on as an empty piece; the receiver empties it.
void pump_output(int master, int wake_fd, Child& child, const ProgramRunner::Output& on_output) {
  std::array<char, 4096> buffer;
  bool ended = false;
  for (;;) {
    std::array<pollfd, 2> watched{pollfd{master, POLLIN, 0}, pollfd{wake_fd, POLLIN, 0}};
    const int ready = ::poll(watched.data(), wake_fd >= 0 ? 2 : 1, ended ? settle_ms : watch_ms);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (watched[1].revents & POLLIN) != 0) on_output({});
    if (ready > 0 && watched[0].revents != 0) {
      const ssize_t got = ::read(master, buffer.data(), buffer.size());
      if (got > 0) {
        on_output({buffer.data(), static_cast<std::size_t>(got)});
        continue;
      }
      if (got == 0 || (errno != EINTR && errno != EAGAIN)) break;
    }
    if (ready == 0 && ended) break;
    if (!ended) ended = child.ended();
  }
  child.wait();
}

}  // namespace

void PtyRunner::run(std::string_view command, const Output& on_output) {
  // Everything the child needs is made before the fork: it only calls dup2 and execv.
  const std::vector<std::string> argv = interpreter_argv(std::getenv("COMSPEC"), command);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix::Descriptor saved_stdin(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3));
  if (saved_stdin.get() < 0) raise_start_failure(errno);
  std::array<int, 2> report{};
  if (::pipe2(report.data(), O_CLOEXEC) < 0) raise_start_failure(errno);
  posix::Descriptor report_read(report[0]);
  posix::Descriptor report_write(report[1]);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(screen::screen_rows);
  size.ws_col = static_cast<unsigned short>(screen::screen_cols);
  int master_fd = -1;
  const pid_t pid = ::forkpty(&master_fd, nullptr, nullptr, &size);
  if (pid < 0) raise_start_failure(errno);
  if (pid == 0) exec_child(args.data(), saved_stdin.get(), report_write.get());

  Child child(pid);
  posix::Descriptor master(master_fd);
  report_write.reset();
  saved_stdin.reset();
  if (const int err = read_start_report(report_read.get()); err != 0) {
    child.wait();
    raise_start_failure(err);
  }
  pump_output(master.get(), wake_fd_, child, on_output);
}

}  // namespace shell
