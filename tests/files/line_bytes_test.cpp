// The byte scans of text lines: the mask of bytes below 20h against the plain rule for every
// byte value at every place.
#include "files/detail/line_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace files_test {
namespace {

namespace line_bytes = files::line_bytes;

// Every way the mask is made here, each checked by itself.
const struct {
  const char* name;
  std::uint64_t (*mask)(const char*);
} masks[] = {
    {"low_byte_mask", line_bytes::low_byte_mask},
    {"in words", line_bytes::low_byte_mask_in_words},
#if defined(__SSE2__)
    {"in vectors", line_bytes::low_byte_mask_in_vectors},
#endif
};

std::uint64_t plain_mask(const std::array<char, 64>& span) {
  std::uint64_t mask = 0;
  for (std::size_t k = 0; k < span.size(); ++k) {
    if (static_cast<unsigned char>(span[k]) < 0x20) mask |= std::uint64_t{1} << k;
  }
  return mask;
}

// One byte of every value at every place, among bytes just above and just below the limit, so
// that a borrow or carry between neighbours would show.
TEST(LineBytesTest, LowByteMaskHasABitForEachByteBelow20h) {
  for (const char around : {'\x20', '\x1F', '\x80', '\xFF', '\0'}) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t place = 0; place < 64; ++place) {
        std::array<char, 64> span;
        span.fill(around);
        span[place] = static_cast<char>(value);
        for (const auto& way : masks) {
          ASSERT_EQ(way.mask(span.data()), plain_mask(span))
              << way.name << ": byte " << value << " at " << place << " among " << int(around);
        }
      }
    }
  }
}

TEST(LineBytesTest, LowByteMaskOfMixedSpans) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20000; ++round) {
    std::array<char, 64> span;
    for (char& c : span) c = static_cast<char>(byte(random));
    for (const auto& way : masks) {
      ASSERT_EQ(way.mask(span.data()), plain_mask(span)) << way.name << ": round " << round;
    }
  }
}

}  // namespace
}  // namespace files_test
