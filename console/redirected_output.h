// Redirected standard output: the console's text held for the next idle point, in a bounded
// batch.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "display/text_sink.h"
#include "runtime/ascii.h"
#include "runtime/machine_word.h"

namespace console {

// The text the console writes to redirected standard output, held until the next idle point but
// never more than 64 KiB of it: a listing of a large file, which has no pages when redirected,
// would otherwise be held whole. A full batch is written to the sink before the next byte goes
// in, and what is held at write_out.
class RedirectedOutput {
 public:
  explicit RedirectedOutput(display::TextSink& sink);

  // Adds `bytes`; bytes that fit the room left go in here, without a call.
  void add(std::string_view bytes) {
    if (bytes.size() <= capacity - size_) {
      runtime::copy_bytes(bytes_.get() + size_, bytes.data(), bytes.size());
      size_ += bytes.size();
      return;
    }
    add_in_pieces(bytes);
  }

  // Adds `texts` (string views, or what converts to one) one after another, then CR LF: a line
  // of fields. A line that fits the room left goes in here in one piece; the number of its texts
  // and the lengths of the constant ones are known where it is added.
  template <typename... Texts>
  void add_line(const Texts&... texts) {
    const std::size_t size = (std::string_view(texts).size() + ... + runtime::crlf.size());
    if (size <= capacity - size_) {
      char* end = bytes_.get() + size_;
      ((end = copy_text(end, std::string_view(texts))), ...);
      copy_text(end, runtime::crlf);
      size_ += size;
      return;
    }
    (add(std::string_view(texts)), ...);
    add(runtime::crlf);
  }

  // Writes what is held to the sink; nothing when nothing is.
  void write_out();

 private:
  static constexpr std::size_t capacity = 64 * 1024;

  static char* copy_text(char* to, std::string_view text) {
    return runtime::copy_bytes(to, text.data(), text.size());
  }
  void add_in_pieces(std::string_view bytes);

  display::TextSink& sink_;
  std::unique_ptr<char[]> bytes_;  // capacity bytes
  std::size_t size_ = 0;
};

}  // namespace console
