// Filling and reading the line table.
#include "app/line_table.h"

#include <algorithm>

namespace app {

void LineTable::clear() {
  header_.clear();
  has_header_ = false;
  size_ = 0;
  ends_.clear();
}

// The whole file at once: the entries never take more bytes than the file. A buffer too small
// goes before the new one is taken, so the two are never held together; the room beyond the
// file's size keeps it for the file once a score has been merged into it.
void LineTable::make_room_for_bytes(std::size_t file_size) {
  file_size_ = file_size;
  if (capacity_ >= file_size_) return;
  bytes_.reset();
  capacity_ = 0;
  const std::size_t capacity = file_size_ + file_size_ / 32;
  bytes_ = std::make_unique_for_overwrite<char[]>(capacity);
  capacity_ = capacity;
}

// A line that spans two blocks, holds a byte read_line looks at, or does not fit the room left:
// read whole, then added, the buffer grown (to twice its size at least) when the file has grown
// since its size was taken.
void LineTable::add_gathered_line(files::Channels& channels, int channel) {
  gathered_.clear();
  channels.read_line_into(channel, gathered_);
  if (gathered_.size() > capacity_ - size_) {
    const std::size_t capacity = std::max(size_ + gathered_.size(), 2 * capacity_);
    std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(bytes_.get(), size_, bytes.get());
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }
  std::copy(gathered_.begin(), gathered_.end(), bytes_.get() + size_);
  size_ += gathered_.size();
}

// The number of lines guessed from the bytes of the entries read so far, an eighth more for
// lines shorter than those; a longer file's ends grow as they come.
void LineTable::make_room_for_ends() {
  const std::size_t line_ends = 2 * (ends_.size() + 1);  // CR LF, the header's too
  const std::size_t bytes_read = header_.size() + size_ + line_ends;
  const std::size_t guess = file_size_ * ends_.size() / bytes_read;
  ends_.reserve(guess + guess / 8);
}

void LineTable::read_header(files::Channels& channels, int channel) {
  header_.clear();
  channels.read_line_into(channel, header_);
  has_header_ = true;
}

}  // namespace app
