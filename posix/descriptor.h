// An open file descriptor with one owner, closed when the owner goes: with close(2), or through
// a seam that stands in for it (a file system that fails on demand).
#pragma once

#include <utility>

namespace posix {

// What closes a descriptor: 0, or -1 with errno set, as close(2) answers.
class Closer {
 public:
  virtual ~Closer() = default;
  virtual int close(int fd) = 0;
};

// close(2) itself.
Closer& system_closer();

class Descriptor {
 public:
  Descriptor() = default;
  // Takes `fd` (or -1, nothing) to be closed with close(2).
  explicit Descriptor(int fd) : Descriptor(system_closer(), fd) {}
  // Takes `fd` (or -1, nothing) to be closed through `closer`.
  Descriptor(Closer& closer, int fd) : closer_(&closer), fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept
      : closer_(other.closer_), fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      closer_ = other.closer_;
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }
  // Closes the descriptor now; the close's own result (0, or -1 with errno).
  int reset() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 ? closer_->close(fd) : 0;
  }

 private:
  Closer* closer_ = nullptr;
  int fd_ = -1;
};

}  // namespace posix
