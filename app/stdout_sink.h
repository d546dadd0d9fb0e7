// Redirected standard output: the program's text written to a file descriptor.
#pragma once

#include "console/console.h"

namespace app {

class FdTextSink final : public console::TextSink {
 public:
  explicit FdTextSink(int fd) : fd_(fd) {}
  // Writes all of `bytes`; a reader that went away loses the rest quietly.
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace app
