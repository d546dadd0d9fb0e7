// The system's close behind a descriptor without a seam.
#include "posix/descriptor.h"

#include <unistd.h>

namespace posix {

int Descriptor::close_with_system(void*, int fd) { return ::close(fd); }

}  // namespace posix
