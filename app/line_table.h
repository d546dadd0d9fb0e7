// The score file's lines as the program holds them, compactly.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/channels.h"
#include "runtime/error.h"

namespace app {

// The lines of one score file, entries 1 on; entry 0 is never used. Entry 1, the header, which
// the listing rewrites for display, is a text of its own; the entries from 2 on lie one after
// another in one byte buffer, each its bytes and CR LF, as a file written from them holds them,
// and are told apart by where each one's bytes end. So a file of any size is held in about its
// own size, no line costs an allocation of its own, and a run of entries is written out whole.
class LineTable {
 public:
  // Every entry empty. The memory stays for the next file read, when that file fits in it: the
  // listing reads the file just merged again.
  void clear();
  // Empties the table and reads every line of the input `channel` into it from entry 1 on: each
  // line by itself, then the plain lines waiting whole after it in the block all at once.
  void read_all(files::Channels& channels, int channel);
  // Reads the next line of the input `channel` into entry `i`, the entry after the last filled
  // one. Raises 14 when the lines would pass what the table can hold (4 GiB).
  void read_entry(std::size_t i, files::Channels& channels, int channel) {
    if (i == 1) {
      read_header(channels, channel);
      return;
    }
    if (ends_.empty()) make_room_for_bytes(channels.file_size(channel));
    add_gathered_line(channels, channel);
  }
  // The plain lines waiting whole in the input `channel`'s block as the next entries, once entry
  // 2 is filled; the entries filled. They are taken when a whole block fits the room held and
  // what the table can hold; read_entry reads the next line whatever it is.
  std::size_t take_plain_entries(files::Channels& channels, int channel) {
    constexpr std::size_t block = files::Channels::block_size;
    if (ends_.empty() || capacity_ - size_ < block || size_ > most_bytes - block) return size();
    files::Channels::LineEnds line_ends;
    const files::Channels::PlainLines lines = channels.take_plain_lines(channel, line_ends);
    // The ends, counted from the run's start, moved to where the run goes: after the bytes held.
    const std::size_t before = ends_.size();
    ends_.insert(ends_.end(), line_ends.begin(), line_ends.begin() + lines.count);
    const auto run_start = static_cast<std::uint32_t>(size_);
    for (std::size_t k = before; k < ends_.size(); ++k) ends_[k] += run_start;
    if (before < sample_entries && ends_.size() >= sample_entries) make_room_for_ends();
    if (!lines.bytes.empty())
      std::memcpy(bytes_.get() + size_, lines.bytes.data(), lines.bytes.size());
    size_ += lines.bytes.size();
    return size();
  }
  // Entry `i`; an entry not filled is empty.
  std::string_view line(std::size_t i) const {
    if (i == 1) return header_;
    if (i < 2 || i - 2 >= ends_.size()) return {};
    const std::size_t begin = begin_of(i - 2);
    return {bytes_.get() + begin, ends_[i - 2] - begin};
  }
  // Entries `first` (from 2 on) to `last`, filled ones, each its bytes and CR LF, one after
  // another; empty when `last` is before `first`.
  std::string_view run(std::size_t first, std::size_t last) const {
    if (last < first) return {};
    const std::size_t begin = begin_of(first - 2);
    return {bytes_.get() + begin, ends_[last - 2] + line_end_size - begin};
  }
  // The filled entries from some entry on (2 or later), in turn.
  class Cursor {
   public:
    // The next entry; there must be one.
    std::string_view next() {
      const std::uint32_t end = *end_++;
      const std::string_view line(bytes_ + begin_, end - begin_);
      begin_ = end + line_end_size;
      return line;
    }

   private:
    friend class LineTable;
    Cursor(const char* bytes, std::size_t begin, const std::uint32_t* end)
        : bytes_(bytes), begin_(begin), end_(end) {}
    const char* bytes_;
    std::size_t begin_;
    const std::uint32_t* end_;
  };
  // A cursor at entry `first` (2 or later); past the last filled entry it has none to give.
  Cursor entries_from(std::size_t first) const {
    const std::size_t k = std::min(first - 2, ends_.size());
    return Cursor(bytes_.get(), begin_of(k), ends_.data() + k);
  }
  // Entry 1, to be rewritten in place.
  std::string& header() { return header_; }
  // The entries filled.
  std::size_t size() const { return ends_.size() + (has_header_ ? 1 : 0); }

 private:
  // The entries read before the number of lines is guessed from their bytes.
  static constexpr std::size_t sample_entries = 256;
  static constexpr std::size_t line_end_size = 2;  // CR LF
  static constexpr std::size_t most_bytes = std::numeric_limits<std::uint32_t>::max();

  // Where the bytes of entry k + 2 begin.
  std::size_t begin_of(std::size_t k) const { return k == 0 ? 0 : ends_[k - 1] + line_end_size; }
  void read_header(files::Channels& channels, int channel);
  void make_room_for_bytes(std::size_t file_size);
  void make_room_for_ends();
  void add_gathered_line(files::Channels& channels, int channel);

  std::string header_;
  bool has_header_ = false;
  std::size_t file_size_ = 0;        // of the file being read
  std::unique_ptr<char[]> bytes_;    // entries 2 on, one after another, each with CR LF
  std::size_t size_ = 0;             // bytes_ filled
  std::size_t capacity_ = 0;         // bytes_ held
  std::string gathered_;             // a line not read in one piece, before it joins bytes_
  std::vector<std::uint32_t> ends_;  // where the bytes of entry k + 2 end in bytes_
};

}  // namespace app
