// The write loop: short writes, EINTR, and EAGAIN waited out with poll.
#include "posix/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace posix {

// Each pass drops the bytes the system took from the front of the view and writes the rest, so
// empty input succeeds without a system call.
WriteResult write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable{fd, POLLOUT, 0};
      if (::poll(&writable, 1, -1) < 0 && errno != EINTR) return {false, errno};
      // poll reports these conditions unasked and without setting errno, so each gets its error
      // number here.
      if ((writable.revents & POLLNVAL) != 0) return {false, EBADF};
      if ((writable.revents & (POLLERR | POLLHUP)) != 0) return {false, EPIPE};
    } else {
      return {false, n < 0 ? errno : 0};
    }
  }
  return {};
}

}  // namespace posix
