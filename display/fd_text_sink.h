// Redirected standard output: the program's text written whole to a file descriptor.
#pragma once

#include <string_view>

#include "display/text_sink.h"

namespace display {

// Writes each text whole (posix::write_all). A text that cannot be written is lost quietly, as
// the screen's would be: a reader that went away (with SIGPIPE ignored) or a terminal that hung
// up loses the rest.
class FdTextSink final : public TextSink {
 public:
  explicit FdTextSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace display
