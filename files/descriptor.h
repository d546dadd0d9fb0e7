// An open file descriptor with one owner, closed when the owner goes.
#pragma once

#include <utility>

#include "files/file_system.h"

namespace files {

class Descriptor {
 public:
  Descriptor() = default;
  // Takes `fd` (or -1, nothing) to be closed through `fs`.
  Descriptor(FileSystem& fs, int fd) : fs_(&fs), fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept
      : fs_(other.fs_), fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fs_ = other.fs_;
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives `fd` up without closing it.
  int release() { return std::exchange(fd_, -1); }
  // Closes the descriptor now; the close's own result (0, or -1 with errno).
  int reset() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 ? fs_->close(fd) : 0;
  }

 private:
  FileSystem* fs_ = nullptr;
  int fd_ = -1;
};

}  // namespace files
