// Taking and releasing the merge lock of a directory.
#include "files/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

#include "files/error_map.h"
#include "runtime/error.h"

namespace files {

namespace {

// How long to sleep between tries while another copy holds the lock.
constexpr std::chrono::milliseconds retry_interval{10};

}  // namespace

DirectoryLock::DirectoryLock(const HostPath& file, std::chrono::milliseconds wait, FileSystem& fs)
    : fs_(fs), fd_(-1) {
  if (!file.directory_found) runtime::raise_error(runtime::path_not_found);
  fd_ = fs_.open(file.directory.c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (fd_ < 0) raise_failure(Operation::lock, errno);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (fs_.flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      fs_.close(fd_);
      raise_failure(Operation::lock, error);
    }
    std::this_thread::sleep_for(retry_interval);
  }
}

// Closing the directory releases the lock.
DirectoryLock::~DirectoryLock() { fs_.close(fd_); }

}  // namespace files
