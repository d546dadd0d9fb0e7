// Redirected output through the one write loop.
#include "display/fd_text_sink.h"

#include "posix/write_all.h"

namespace display {

void FdTextSink::write(std::string_view bytes) { posix::write_all(fd_, bytes); }

}  // namespace display
