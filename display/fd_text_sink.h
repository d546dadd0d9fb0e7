// Bytes written whole to a file descriptor: for the terminal and for redirected standard output.
#pragma once

#include <string_view>

#include "display/text_sink.h"

namespace console {

// Writes all of `bytes` to `fd`, going on after interruptions and short writes and waiting with
// poll while a non-blocking descriptor is full. At any other error it stops quietly: a reader
// that went away (with SIGPIPE ignored) or a terminal that hung up loses the rest.
void write_all(int fd, std::string_view bytes);

// Redirected standard output: the program's text written to a descriptor with write_all.
class FdTextSink final : public TextSink {
 public:
  explicit FdTextSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override { write_all(fd_, bytes); }

 private:
  int fd_;
};

}  // namespace console
