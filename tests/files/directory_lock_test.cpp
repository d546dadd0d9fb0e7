// The merge lock between running copies: a second holder waits, then gets 70.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "files/directory_lock.h"
#include "files/error_of.h"
#include "files/fault_file_system.h"
#include "files/host_path.h"
#include "files/temp_directory.h"

namespace files_test {
namespace {

using namespace std::chrono_literals;
using files::DirectoryLock;

// Where the typed name `name` lies.
files::HostPath at(const char* name) {
  return files::resolve_typed_name(name, files::posix_file_system());
}

class DirectoryLockTest : public TempDirectoryTest {
 protected:
  // Starts a child process that takes the lock for `name`, tells the parent, holds it for
  // `hold`, and exits.
  void start_holder(const char* name, std::chrono::milliseconds hold) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(ready[0]);
      {
        DirectoryLock lock(at(name), 0ms);
        const char byte = 'L';
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        std::this_thread::sleep_for(hold);
      }
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child took the lock";
    close(ready[0]);
  }

  void TearDown() override {
    if (child_ > 0) {
      int status = 0;
      waitpid(child_, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TempDirectoryTest::TearDown();
  }

  pid_t child_ = -1;
};

TEST_F(DirectoryLockTest, ASecondCopyWaitsThenGets70) {
  start_holder("wq.gs", 1500ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of([] { DirectoryLock lock(at("other.gs"), 300ms); }), runtime::permission_denied);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

TEST_F(DirectoryLockTest, ASecondCopyGetsTheLockOnceTheFirstLetsGo) {
  start_holder("wq.gs", 200ms);
  EXPECT_EQ(error_of([] { DirectoryLock lock(at("WQ.GS"), 5000ms); }), 0);
}

TEST_F(DirectoryLockTest, OtherDirectoriesAreNotHeldUp) {
  make_directory("sub");
  start_holder("wq.gs", 1500ms);
  EXPECT_EQ(error_of([] { DirectoryLock lock(at("sub\\wq.gs"), 0ms); }), 0);
}

TEST_F(DirectoryLockTest, ReleasedWhenDestroyed) {
  { DirectoryLock first(at("wq.gs")); }
  start_holder("wq.gs", 0ms);
}

TEST_F(DirectoryLockTest, Refusals) {
  EXPECT_EQ(error_of([] { DirectoryLock lock(at("nodir\\wq.gs")); }), runtime::path_not_found);
  EXPECT_EQ(error_of([] { DirectoryLock lock(at("a:wq.gs")); }), runtime::device_unavailable);
  FaultFileSystem fs;
  fs.fail(Call::flock, 1, EINTR);
  EXPECT_EQ(error_of([&] { DirectoryLock lock(at("wq.gs"), 0ms, fs); }), runtime::device_io_error);
  fs.fail(Call::open, 1, EMFILE);
  EXPECT_EQ(error_of([&] { DirectoryLock lock(at("wq.gs"), 0ms, fs); }), runtime::too_many_files);
}

}  // namespace
}  // namespace files_test
