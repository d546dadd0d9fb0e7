// Filling and reading the line table.
#include "app/line_table.h"

#include <limits>

#include "runtime/error.h"

namespace app {

// The memory goes too: the next file may be larger, and growing the old buffer to it would
// hold both at once.
void LineTable::clear() {
  header_.clear();
  has_header_ = false;
  bytes_.clear();
  bytes_.shrink_to_fit();
  ends_.clear();
  ends_.shrink_to_fit();
}

void LineTable::read_entry(std::size_t i, files::Channels& channels, int channel) {
  if (i == 1) {
    header_.clear();
    channels.read_line_into(channel, header_);
    has_header_ = true;
    return;
  }
  // The whole file at once: the entries never take more room than the file's bytes.
  if (ends_.empty()) bytes_.reserve(channels.file_size(channel));
  channels.read_line_into(channel, bytes_);
  if (bytes_.size() > std::numeric_limits<std::uint32_t>::max())
    runtime::raise_error(runtime::out_of_string_space);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

std::string_view LineTable::line(std::size_t i) const {
  if (i == 1) return header_;
  if (i < 2 || i - 2 >= ends_.size()) return {};
  const std::size_t k = i - 2;
  const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
  return std::string_view(bytes_).substr(begin, ends_[k] - begin);
}

}  // namespace app
