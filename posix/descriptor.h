// An open file descriptor with one owner, closed when the owner goes: with close(2), or through
// a seam that stands in for it (a file system that fails on demand).
#pragma once

#include <concepts>
#include <utility>

namespace posix {

// What closes descriptors in place of close(2): `close(fd)` answers 0, or -1 with errno set.
template <typename Closer>
concept DescriptorCloser = requires(Closer& closer, int fd) {
  { closer.close(fd) } -> std::same_as<int>;
};

class Descriptor {
 public:
  Descriptor() = default;
  // Takes `fd` (or -1, nothing) to be closed with close(2).
  explicit Descriptor(int fd) : close_(close_with_system), fd_(fd) {}
  // Takes `fd` (or -1, nothing) to be closed through `closer`, which outlives the descriptor.
  template <DescriptorCloser Closer>
  Descriptor(Closer& closer, int fd)
      : closer_(&closer),
        close_([](void* seam, int open) { return static_cast<Closer*>(seam)->close(open); }),
        fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept
      : closer_(other.closer_), close_(other.close_), fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      closer_ = other.closer_;
      close_ = other.close_;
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
    return fd >= 0 ? close_(closer_, fd) : 0;
  }

 private:
  // close(2) of `fd`; the seam is none.
  static int close_with_system(void* seam, int fd);

  void* closer_ = nullptr;
  int (*close_)(void*, int) = nullptr;
  int fd_ = -1;
};

}  // namespace posix
