// Bytes taken as machine words, and the one 128-bit integer: what the fast paths of text and
// number forms share. Text is loaded and stored a word at a time with its first byte in the
// word's lowest bits; every such path counts places from that end. Few bytes are copied as two
// overlapping words.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstring>

namespace runtime {

// The one place the byte order is settled: on a big-endian machine the first byte of a loaded
// word would be its highest, and every word-wise path would count from the wrong end.
static_assert(std::endian::native == std::endian::little,
              "Tallymoor's word-wise text paths need a little-endian machine");

// The unsigned 128-bit integer of GCC and Clang: exact products of two 64-bit words.
__extension__ typedef unsigned __int128 u128;

// The sizeof(Word) bytes at `at` as one word, the first byte in its lowest bits.
template <std::unsigned_integral Word>
Word load_word(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// `word` as the sizeof(Word) bytes at `at`, its lowest bits in the first byte.
template <std::unsigned_integral Word>
void store_word(char* at, Word word) {
  std::memcpy(at, &word, sizeof word);
}

// Copies the `count` bytes at `from` to `to` and gives the end of the copy. Up to 16 bytes, as
// many as a score file's line or a listing's field holds, go without a call: as two copies of
// one width, the first from the start and the second up to the end, overlapping when the bytes
// are fewer than twice that width; a memcpy of constant size is a single move.
inline char* copy_bytes(char* to, const char* from, std::size_t count) {
  if (count >= 8 && count <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4 && count < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count >= 2 && count < 4) {
    std::memcpy(to, from, 2);
    std::memcpy(to + count - 2, from + count - 2, 2);
  } else if (count == 1) {
    *to = *from;
  } else if (count != 0) {
    std::memcpy(to, from, count);
  }
  return to + count;
}

}  // namespace runtime
