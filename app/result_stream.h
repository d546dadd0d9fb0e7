// Standard output of an answer or a command: each text written whole, and the exit status made
// 1 when one could not be (a closed or full standard output), with a line on standard error
// saying why.
#pragma once

#include <string_view>

#include "display/text_sink.h"

namespace app {

class ResultStream final : public display::TextSink {
 public:
  explicit ResultStream(int fd) : fd_(fd) {}

  // Writes `bytes` whole; after a failed write, nothing more.
  void write(std::string_view bytes) override;

  // `status`, or 1 after a failed write, which it then reports on standard error.
  int finish(int status) const;

 private:
  int fd_;
  bool failed_ = false;
  int error_ = 0;  // the errno of the failed write; 0 when it wrote nothing
};

}  // namespace app
