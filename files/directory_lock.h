// The merge lock: serialises the merges of running copies into one directory.
#pragma once

#include <chrono>
#include <string_view>

#include "files/file_system.h"

namespace files {

// An advisory lock (flock) on the directory that holds a typed file name, held for the life of
// the object. Another process holding it is waited for up to `wait`, then error 70 is raised.
class DirectoryLock {
 public:
  static constexpr std::chrono::milliseconds default_wait{5000};

  explicit DirectoryLock(std::string_view typed_name,
                         std::chrono::milliseconds wait = default_wait,
                         FileSystem& fs = posix_file_system());
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  FileSystem& fs_;
  int fd_;
};

}  // namespace files
