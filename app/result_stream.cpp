// Standard output's texts through the one write loop, and the report of a failed one.
#include "app/result_stream.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "posix/write_all.h"

namespace app {

void ResultStream::write(std::string_view bytes) {
  if (failed_) return;
  const posix::WriteResult result = posix::write_all(fd_, bytes);
  failed_ = !result.whole;
  error_ = result.error;
}

int ResultStream::finish(int status) const {
  if (!failed_) return status;
  const std::string message = std::string("tallymoor: write error: ") +
                              (error_ != 0 ? std::strerror(error_) : "nothing written") + "\n";
  posix::write_all(posix::standard_error, message);
  return EXIT_FAILURE;
}

}  // namespace app
