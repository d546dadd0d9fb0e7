// The merge lock between running copies: a second holder waits in the kernel, then gets 70.
// The wait for a lock that stays held goes through the file system seam; the real waits of
// lock_wait.cpp are watched in /proc, so that nothing here sleeps for a set time.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "files/directory_lock.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/lock_wait.h"
#include "files/lookup.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using namespace std::chrono_literals;

// Takes the merge lock of the directory of the typed name `name`.
files::Descriptor lock(const char* name, std::chrono::milliseconds wait,
                       files::FileSystem& fs = files::posix_file_system()) {
  return files::lock_directory(files::locate(files::complete_name(name), fs), wait, fs);
}

// True when the thread `thread` of this process is blocked in flock: /proc gives the number of
// the system call a blocked thread is in.
bool blocked_in_flock(pid_t thread) {
  std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  return static_cast<bool>(call >> number) && number == SYS_flock;
}

// Waits until the thread `thread` is blocked in flock (for at most 10 s, a bound on a broken
// wait, never a wait that passes).
void until_blocked_in_flock(pid_t thread) {
  for (int polls = 0; polls < 10'000 && !blocked_in_flock(thread); ++polls)
    std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(blocked_in_flock(thread)) << "the lock was waited for in the kernel";
}

// A file system on which another copy holds every lock all the time: the wait asked for runs
// out, as lock_waiting's does.
class HeldLockFileSystem final : public FaultFileSystem {
 public:
  int lock_exclusive(int, std::chrono::milliseconds wait) override {
    asked_wait = wait;
    errno = EWOULDBLOCK;
    return -1;
  }
  std::optional<std::chrono::milliseconds> asked_wait;
};

class DirectoryLockTest : public TempDirectoryTest {
 protected:
  // Starts a child process that takes the lock for `name`, tells the parent, and holds it
  // until release() is called.
  void start_holder(const char* name) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release_), 0);
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(ready[0]);
      close(release_[1]);
      {
        const files::Descriptor held = lock(name, 0ms);
        char byte = 'L';
        if (write(ready[1], &byte, 1) != 1 || read(release_[0], &byte, 1) < 0) _exit(1);
      }
      _exit(0);
    }
    close(ready[1]);
    close(release_[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child took the lock";
    close(ready[0]);
  }

  void release() {
    if (release_[1] >= 0) close(release_[1]);
    release_[1] = -1;
  }

  void TearDown() override {
    release();
    if (child_ > 0) {
      int status = 0;
      waitpid(child_, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TempDirectoryTest::TearDown();
  }

  pid_t child_ = -1;
  int release_[2] = {-1, -1};
};

// The wait goes to the lock, and a wait that runs out is error 70.
TEST_F(DirectoryLockTest, ASecondCopyWaitsThenGets70) {
  HeldLockFileSystem fs;
  EXPECT_EQ(error_of([&] { lock("other.gs", 100ms, fs); }), runtime::permission_denied);
  EXPECT_EQ(fs.asked_wait, 100ms);
}

TEST_F(DirectoryLockTest, ASecondCopyThatDoesNotWaitGets70AtOnce) {
  start_holder("wq.gs");
  EXPECT_EQ(error_of([] { lock("other.gs", 0ms); }), runtime::permission_denied);
}

// The waiting copy is blocked in the kernel and woken when the lock is let go.
TEST_F(DirectoryLockTest, ASecondCopyGetsTheLockOnceTheFirstLetsGo) {
  start_holder("wq.gs");
  const pid_t waiter = static_cast<pid_t>(::syscall(SYS_gettid));
  std::thread releaser([this, waiter] {
    until_blocked_in_flock(waiter);
    release();
  });
  EXPECT_EQ(error_of([] { lock("WQ.GS", 10'000ms); }), 0);
  releaser.join();
}

TEST_F(DirectoryLockTest, OtherDirectoriesAreNotHeldUp) {
  make_directory("sub");
  start_holder("wq.gs");
  EXPECT_EQ(error_of([] { lock("sub\\wq.gs", 0ms); }), 0);
}

TEST_F(DirectoryLockTest, ReleasedWhenClosed) {
  { const files::Descriptor first = lock("wq.gs", 0ms); }
  start_holder("wq.gs");
}

void ignore_signal(int) {}

// Another signal during the wait does not end it; the timer and the SIGALRM action the wait
// used are those of the process again afterwards.
TEST_F(DirectoryLockTest, TheWaitKeepsTheProcesssSignalsAndTimer) {
  struct sigaction action {}, previous {};
  action.sa_handler = ignore_signal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  ASSERT_EQ(sigaction(SIGALRM, &action, nullptr), 0);
  const itimerval far{{0, 0}, {3600, 0}};
  ASSERT_EQ(setitimer(ITIMER_REAL, &far, nullptr), 0);
  start_holder("wq.gs");
  const pid_t waiter = static_cast<pid_t>(::syscall(SYS_gettid));
  const pthread_t waiting_thread = pthread_self();
  std::thread poker([waiter, waiting_thread] {
    until_blocked_in_flock(waiter);
    pthread_kill(waiting_thread, SIGUSR1);
  });
  const files::Descriptor dir(files::posix_file_system(), open(".", O_RDONLY | O_DIRECTORY));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(files::lock_waiting(dir.get(), 50ms), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms) << "the whole wait, signal or not";
  poker.join();
  itimerval now{};
  ASSERT_EQ(getitimer(ITIMER_REAL, &now), 0);
  EXPECT_GT(now.it_value.tv_sec, 3000) << "the process's own timer runs on";
  struct sigaction alarm {};
  ASSERT_EQ(sigaction(SIGALRM, nullptr, &alarm), 0);
  EXPECT_EQ(alarm.sa_handler, ignore_signal);
  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  signal(SIGALRM, SIG_DFL);
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST_F(DirectoryLockTest, Refusals) {
  EXPECT_EQ(error_of([] { lock("nodir\\wq.gs", 0ms); }), runtime::path_not_found);
  EXPECT_EQ(error_of([] { lock("a:wq.gs", 0ms); }), runtime::device_unavailable);
  FaultFileSystem fs;
  fs.fail(Call::lock_exclusive, 1, EIO);
  EXPECT_EQ(error_of([&] { lock("wq.gs", 0ms, fs); }), runtime::device_io_error);
  fs.fail(Call::openat, 2, EMFILE);
  EXPECT_EQ(error_of([&] { lock("wq.gs", 0ms, fs); }), runtime::too_many_files);
}

}  // namespace
}  // namespace files_test
