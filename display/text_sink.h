// The seam for redirected standard output: where the program's text goes when it is not the
// screen (a file descriptor, a test's string).
#pragma once

#include <string_view>

namespace display {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace display
