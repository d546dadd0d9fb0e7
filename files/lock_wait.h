// Waiting for a file's exclusive lock in the kernel, for a bounded time.
#pragma once

#include <chrono>

namespace files {

// flock(fd, LOCK_EX), blocked in the kernel while another process holds the lock, so that the
// lock goes to the waiters as the kernel wakes them rather than to whoever polls at the right
// moment. After `wait` the wait gives up: -1 with errno EWOULDBLOCK. Any other failure: -1 with
// the call's errno.
int lock_waiting(int fd, std::chrono::milliseconds wait);

}  // namespace files
