// The write loop of standard output, and its report.
#include "app/result_stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace app {

void ResultStream::write(std::string_view bytes) {
  while (!bytes.empty() && !failed_) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      error_ = n < 0 ? errno : 0;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

int ResultStream::finish(int status) const {
  if (!failed_) return status;
  const std::string message = std::string("tallymoor: write error: ") +
                              (error_ != 0 ? std::strerror(error_) : "nothing written") + "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
  return EXIT_FAILURE;
}

}  // namespace app
