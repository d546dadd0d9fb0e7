// Bytes taken as machine words, and the one 128-bit integer: what the fast paths of text and
// number forms share. Text is loaded and stored a word at a time with its first byte in the
// word's lowest bits; every such path counts places from that end.
#pragma once

#include <bit>
#include <concepts>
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

}  // namespace runtime
