// Redirected text in bounded batches.
#include "console/redirected_output.h"

#include <algorithm>

namespace console {

RedirectedOutput::RedirectedOutput(display::TextSink& sink)
    : sink_(sink), bytes_(std::make_unique_for_overwrite<char[]>(capacity)) {}

void RedirectedOutput::write_out() {
  if (size_ == 0) return;
  const std::size_t size = size_;
  size_ = 0;
  sink_.write(std::string_view(bytes_.get(), size));
}

// Bytes that pass the room left: as many as fit, the full batch written out, and so on.
void RedirectedOutput::add_in_pieces(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t count = std::min(bytes.size(), capacity - size_);
    std::copy_n(bytes.data(), count, bytes_.get() + size_);
    size_ += count;
    bytes.remove_prefix(count);
    if (size_ == capacity) write_out();
  }
}

}  // namespace console
