// Bytes written whole to a file descriptor: the one write loop of the terminal, redirected
// output and the answers of the command line, each of which decides what a failure means.
#pragma once

#include <string_view>

namespace posix {

// Standard error's descriptor, for callers that include no system header.
inline constexpr int standard_error = 2;

// How a whole write ended.
struct WriteResult {
  // Every byte was written.
  bool whole = true;
  // Otherwise the errno of the write that failed; 0 when a write took no byte and gave no error.
  int error = 0;
};

// Writes all of `bytes` to `fd`, going on after interruptions and short writes and waiting with
// poll while a non-blocking descriptor is full. Any other error stops it: a reader that went
// away (with SIGPIPE ignored), a terminal that hung up, a full disk.
WriteResult write_all(int fd, std::string_view bytes);

}  // namespace posix
