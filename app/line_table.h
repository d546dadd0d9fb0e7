// The score file's lines as the program holds them, compactly.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/channels.h"
#include "files/line_bytes.h"
#include "runtime/error.h"

namespace app {

// The lines of one score file, entries 1 on; entry 0 is never used. Entry 1, the header, which
// the listing rewrites for display, is a text of its own; the entries from 2 on lie one after
// another in one byte buffer and are told apart by where each ends, so a file of any size is
// held in about its own size and no line costs an allocation of its own.
class LineTable {
 public:
  // Every entry empty. The memory stays for the next file read, when that file fits in it: the
  // listing reads the file just merged again.
  void clear();
  // Reads the next line of the input `channel` into entry `i`, the entry after the last filled
  // one. Raises 14 when the lines would pass what the table can hold (4 GiB).
  void read_entry(std::size_t i, files::Channels& channels, int channel) {
    if (i == 1) {
      read_header(channels, channel);
      return;
    }
    if (ends_.empty()) make_room_for_bytes(channels.file_size(channel));
    const std::size_t count =
        channels.take_usual_line(channel, bytes_.get() + size_, capacity_ - size_);
    if (count == files::Channels::no_usual_line) {
      add_gathered_line(channels, channel);
    } else {
      size_ += count;
    }
    if (size_ > std::numeric_limits<std::uint32_t>::max())
      runtime::raise_error(runtime::out_of_string_space);
    ends_.push_back(static_cast<std::uint32_t>(size_));
    if (ends_.size() == sample_entries) make_room_for_ends();
  }
  // The usual lines waiting whole in the input `channel`'s block as the next entries, once entry
  // 2 is filled; the entries filled. The lines are taken as long as they fit the room held and
  // what the table can hold, and read_entry reads the next line whatever it is.
  std::size_t take_usual_entries(files::Channels& channels, int channel) {
    if (ends_.empty()) return size();
    constexpr std::size_t most_bytes = std::numeric_limits<std::uint32_t>::max();
    const std::size_t limit = std::min(capacity_, most_bytes);
    channels.take_usual_lines(channel, [&](const char* bytes, std::size_t length) {
      if (length > limit - size_) return false;
      files::line_bytes::copy_bytes(bytes_.get() + size_, bytes, length);
      size_ += length;
      ends_.push_back(static_cast<std::uint32_t>(size_));
      if (ends_.size() == sample_entries) make_room_for_ends();
      return true;
    });
    return size();
  }
  // Entry `i`; an entry not filled is empty.
  std::string_view line(std::size_t i) const {
    if (i == 1) return header_;
    if (i < 2 || i - 2 >= ends_.size()) return {};
    const std::size_t k = i - 2;
    const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
    return {bytes_.get() + begin, ends_[k] - begin};
  }
  // Entry 1, to be rewritten in place.
  std::string& header() { return header_; }
  // The entries filled.
  std::size_t size() const { return ends_.size() + (has_header_ ? 1 : 0); }

 private:
  // The entries read before the number of lines is guessed from their bytes.
  static constexpr std::size_t sample_entries = 256;

  void read_header(files::Channels& channels, int channel);
  void make_room_for_bytes(std::size_t file_size);
  void make_room_for_ends();
  void add_gathered_line(files::Channels& channels, int channel);

  std::string header_;
  bool has_header_ = false;
  std::size_t file_size_ = 0;        // of the file being read
  std::unique_ptr<char[]> bytes_;    // entries 2 on, one after another
  std::size_t size_ = 0;             // bytes_ filled
  std::size_t capacity_ = 0;         // bytes_ held
  std::string gathered_;             // a line not read in one piece, before it joins bytes_
  std::vector<std::uint32_t> ends_;  // where entry k + 2 ends in bytes_
};

}  // namespace app
