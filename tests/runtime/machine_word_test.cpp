// The copy of a few bytes in overlapping pieces: every length, exactly its bytes and no more.
#include "runtime/machine_word.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace {

// Each length up to past the longest copied without a call, between untouched neighbours: a
// piece that starts or ends one byte off shows as a wrong byte or a changed neighbour.
TEST(CopyBytes, EveryLengthCopiesItsBytesAndNoOthers) {
  std::array<char, 48> from;
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('A' + i);
  for (std::size_t count = 0; count <= 40; ++count) {
    std::array<char, 48> to;
    to.fill('#');
    const char* const end = runtime::copy_bytes(to.data() + 1, from.data() + 3, count);
    EXPECT_EQ(end, to.data() + 1 + count) << count;
    EXPECT_EQ(to[0], '#') << count;
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(to[1 + i], from[3 + i]) << count << " at " << i;
    for (std::size_t i = 1 + count; i < to.size(); ++i) EXPECT_EQ(to[i], '#') << count << " at " << i;
  }
}

}  // namespace
