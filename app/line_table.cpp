// Filling and reading the line table.
#include "app/line_table.h"

#include <algorithm>

#include "runtime/error.h"

namespace app {

void LineTable::clear() {
  header_.clear();
  has_header_ = false;
  size_ = 0;
  ends_.clear();
}

void LineTable::read_all(files::Channels& channels, int channel) {
  clear();
  std::size_t count = 0;
  while (!channels.at_end(channel)) {
    read_entry(++count, channels, channel);
    count = take_plain_entries(channels, channel);
  }
}

// The whole file at once: the entries of a file whose lines end in CR LF take no more bytes than
// the file. A buffer too small goes before the new one is taken, so the two are never held
// together; the room beyond the file's size keeps it for the file once a score has been merged
// into it.
void LineTable::make_room_for_bytes(std::size_t file_size) {
  file_size_ = file_size;
  if (capacity_ >= file_size_) return;
  bytes_.reset();
  capacity_ = 0;
  const std::size_t capacity = file_size_ + file_size_ / 32;
  bytes_ = std::make_unique_for_overwrite<char[]>(capacity);
  capacity_ = capacity;
}

// A line that is not plain or not whole in the block: read whole, then added with its CR LF,
// the buffer grown (to twice its size at least) when the lines take more than the file's size
// guessed: the file has grown since its size was taken, or its lines end in a line feed alone.
void LineTable::add_gathered_line(files::Channels& channels, int channel) {
  gathered_.clear();
  channels.read_line_into(channel, gathered_);
  const std::size_t bytes = gathered_.size() + line_end_size;
  if (bytes > capacity_ - size_) {
    const std::size_t capacity = std::max(size_ + bytes, 2 * capacity_);
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(bytes_.get(), size_, grown.get());
    bytes_ = std::move(grown);
    capacity_ = capacity;
  }
  char* const to = std::copy(gathered_.begin(), gathered_.end(), bytes_.get() + size_);
  to[0] = '\r';
  to[1] = '\n';
  if (size_ + gathered_.size() > most_bytes) runtime::raise_error(runtime::out_of_string_space);
  size_ += bytes;
  ends_.push_back(static_cast<std::uint32_t>(size_ - line_end_size));
  if (ends_.size() == sample_entries) make_room_for_ends();
}

// The number of lines guessed from the bytes of the first sample_entries entries, however many
// the read that passed them took, an eighth more for lines shorter than those; a longer file's
// ends grow as they come.
void LineTable::make_room_for_ends() {
  const std::size_t sample_bytes =
      header_.size() + line_end_size + ends_[sample_entries - 1] + line_end_size;
  const std::size_t guess = file_size_ * sample_entries / sample_bytes;
  ends_.reserve(guess + guess / 8);
}

void LineTable::read_header(files::Channels& channels, int channel) {
  header_.clear();
  channels.read_line_into(channel, header_);
  has_header_ = true;
}

}  // namespace app
