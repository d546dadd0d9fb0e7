// The closer of real descriptors.
#include "posix/descriptor.h"

#include <unistd.h>

namespace posix {
namespace {

class SystemCloser final : public Closer {
 public:
  int close(int fd) override { return ::close(fd); }
};

}  // namespace

Closer& system_closer() {
  static SystemCloser closer;
  return closer;
}

}  // namespace posix
