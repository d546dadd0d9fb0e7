// The merge lock: serialises the writes of running copies into one directory.
#pragma once

#include <chrono>

#include "files/file_system.h"
#include "files/host_path.h"

namespace files {

// An advisory lock (flock) on the directory that holds `file`, held for the life of the object.
// Another process holding it is waited for up to `wait`, then error 70 is raised; a directory
// that does not exist raises 76.
class DirectoryLock {
 public:
  static constexpr std::chrono::milliseconds default_wait{5000};

  explicit DirectoryLock(const HostPath& file, std::chrono::milliseconds wait = default_wait,
                         FileSystem& fs = posix_file_system());
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // The open directory, for flushing its entries while the lock is held.
  int directory_descriptor() const { return fd_; }

 private:
  FileSystem& fs_;
  int fd_;
};

}  // namespace files
