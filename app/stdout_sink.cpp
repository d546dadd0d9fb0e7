// Writing redirected output whole, across short writes and interruptions.
#include "app/stdout_sink.h"

#include <unistd.h>

#include <cerrno>

namespace app {

void FdTextSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace app
