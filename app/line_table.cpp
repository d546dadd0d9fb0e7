// Filling and reading the line table.
#include "app/line_table.h"

namespace app {

void LineTable::clear() {
  header_.clear();
  has_header_ = false;
  bytes_.clear();
  ends_.clear();
}

// The whole file at once: the entries never take more bytes than the file. A buffer too small
// goes before the new one is taken, so the two are never held together; the room beyond the
// file's size keeps it for the file once a score has been merged into it.
void LineTable::make_room_for_bytes(std::size_t file_size) {
  file_size_ = file_size;
  if (bytes_.capacity() >= file_size_) return;
  std::string().swap(bytes_);
  bytes_.reserve(file_size_ + file_size_ / 32);
}

// The number of lines guessed from the bytes of the entries read so far, an eighth more for
// lines shorter than those; a longer file's ends grow as they come.
void LineTable::make_room_for_ends() {
  const std::size_t line_ends = 2 * (ends_.size() + 1);  // CR LF, the header's too
  const std::size_t bytes_read = header_.size() + bytes_.size() + line_ends;
  const std::size_t guess = file_size_ * ends_.size() / bytes_read;
  ends_.reserve(guess + guess / 8);
}

void LineTable::read_header(files::Channels& channels, int channel) {
  header_.clear();
  channels.read_line_into(channel, header_);
  has_header_ = true;
}

}  // namespace app
