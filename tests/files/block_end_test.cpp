// The scans that read a block of a file 8 or 64 bytes at a time, at the block's end: lines that
// end at every place around it, each scan run on a copy of the block that ends where its heap
// allocation ends, so that a read past the filled bytes is an over-read the address sanitizer
// reports.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/detail/line_bytes.h"

namespace files_test {
namespace {

namespace line_bytes = files::line_bytes;

// The filled bytes of a block in a heap allocation of exactly their size.
class HeapBlock {
 public:
  explicit HeapBlock(std::string_view bytes)
      : bytes_(std::make_unique<char[]>(bytes.size())), size_(bytes.size()) {
    if (size_ != 0) std::memcpy(bytes_.get(), bytes.data(), size_);
  }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

// The bytes read_line looks at one by one: CR, LF, NUL and 1Ah.
bool looked_at(char byte) {
  return std::string_view("\r\n\0\x1A", 4).find(byte) != std::string_view::npos;
}

// The plain lines from `start`: where each one's bytes end (counted from `start`) and the place
// after the last one's CR LF.
struct Lines {
  std::vector<std::size_t> ends;
  std::size_t next;
  bool operator==(const Lines&) const = default;
};

// The same, found byte by byte.
Lines plain_lines_byte_by_byte(std::string_view block, std::size_t start) {
  Lines lines{{}, start};
  for (std::size_t at = start; at < block.size(); ++at) {
    if (!looked_at(block[at])) continue;
    if (block[at] != '\r' || at + 1 == block.size() || block[at + 1] != '\n') break;
    lines.ends.push_back(at - start);
    lines.next = at + 2;
    ++at;
  }
  return lines;
}

// Lines of 1 to 9 bytes, each with CR LF, cut to `size` bytes: line ends fall at every place.
std::string lines_of(std::size_t size) {
  std::string bytes;
  for (std::size_t length = 1; bytes.size() < size; length = length % 9 + 1) {
    bytes += std::string(length, 'a' + static_cast<char>(length)) + "\r\n";
  }
  bytes.resize(size);
  return bytes;
}

// How a block ends, after the lines before.
const struct {
  const char* label;
  std::string_view tail;
} block_ends[] = {
    {"a line end last", "\r\n"},
    {"a CR last, its LF in the next block", "\r"},
    {"a line without its end", "xyz"},
    {"a NUL last", std::string_view("\0", 1)},
    {"an end mark last", "\x1A"},
    {"a LF alone last", "\n"},
    {"a tab last, part of a line", "\t"},
    {"a line end and one byte", "\r\nx"},
    {"two line ends", "\r\n\r\n"},
    {"nothing after the lines", ""},
};

// The block sizes: every one up to two spans and a byte, and every one within a span and a
// few bytes of a whole block's end.
std::vector<std::size_t> block_sizes() {
  std::vector<std::size_t> sizes;
  for (std::size_t size = 0; size <= 2 * line_bytes::span + 1; ++size) sizes.push_back(size);
  for (std::size_t size = 512 - line_bytes::span - 8; size <= 512; ++size) sizes.push_back(size);
  return sizes;
}

// Where a scan of a block of `size` bytes starts: at the first byte, and at every place among the
// last 70, the end itself included.
std::vector<std::size_t> starts(std::size_t size) {
  std::vector<std::size_t> places{0};
  for (std::size_t start = size > 70 ? size - 70 : 1; start <= size; ++start) {
    places.push_back(start);
  }
  return places;
}

TEST(BlockEndTest, PlainLinesAreFoundWithinTheFilledBytes) {
  for (const auto& end : block_ends) {
    for (const std::size_t size : block_sizes()) {
      if (size < end.tail.size()) continue;
      const std::string bytes = lines_of(size - end.tail.size()) + std::string(end.tail);
      const HeapBlock block(bytes);
      for (const std::size_t from : starts(size)) {
        Lines found{{}, 0};
        found.next = line_bytes::plain_lines_end(
            block.data(), from, block.size(), [&](std::size_t at) { found.ends.push_back(at); });
        ASSERT_EQ(found, plain_lines_byte_by_byte(bytes, from))
            << end.label << ", " << size << " bytes, from " << from;
      }
    }
  }
}

TEST(BlockEndTest, OrdinaryRunsEndWithinTheFilledBytes) {
  for (const auto& end : block_ends) {
    for (const std::size_t size : block_sizes()) {
      if (size < end.tail.size()) continue;
      const std::string bytes = std::string(size - end.tail.size(), 'o') + std::string(end.tail);
      const HeapBlock block(bytes);
      for (const std::size_t from : starts(size)) {
        std::size_t plain = from;
        while (plain < size && !looked_at(bytes[plain])) ++plain;
        const char* const stop =
            line_bytes::ordinary_run_end(block.data() + from, block.data() + block.size());
        ASSERT_EQ(static_cast<std::size_t>(stop - block.data()), plain)
            << end.label << ", " << size << " bytes, from " << from;
      }
    }
  }
}

}  // namespace
}  // namespace files_test
