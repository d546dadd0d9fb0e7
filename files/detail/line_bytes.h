// The scans of read_line and take_plain_lines: for the bytes read_line looks at one by one, and
// for the plain lines of a block. Only channel_io.cpp includes this header (and the tests of the
// scans).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/ascii.h"
#include "runtime/machine_word.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace files::line_bytes {

// The bytes that read_line must look at one by one, the line ends, NUL and the end-of-file mark
// 1Ah; every other byte is part of the line as it stands. A table, so that the scan of a run
// costs one load per byte.
inline constexpr std::array<bool, 256> special_bytes = [] {
  std::array<bool, 256> table{};
  for (char byte : {runtime::ascii::carriage_return, runtime::ascii::line_feed, '\0', '\x1A'})
    table[static_cast<unsigned char>(byte)] = true;
  return table;
}();

constexpr bool is_special(char byte) { return special_bytes[static_cast<unsigned char>(byte)]; }

// Every byte to look at lies below 20h, which lines of text hardly hold otherwise: eight bytes at
// a time are tested for such a byte first.
inline constexpr unsigned char below_special = 0x20;
static_assert([] {
  for (int byte = below_special; byte < 256; ++byte)
    if (special_bytes[static_cast<std::size_t>(byte)]) return false;
  return true;
}());

using Word = std::uint64_t;
inline constexpr Word ones = ~Word{0} / 0xFF;  // 01h in every byte
inline constexpr Word highs = ones * 0x80;     // 80h in every byte

// The place of the first byte below 20h among the 8 bytes at `at`, or 8 when there is none.
// Subtracting 20h from each byte sets its high bit where the byte is below 20h (and high bits
// past such a byte may be wrong, which the first one found does not see).
inline std::size_t first_low_byte(const char* at) {
  const Word word = runtime::load_word<Word>(at);
  const Word low = (word - ones * below_special) & ~word & highs;
  if (low == 0) return sizeof word;
  return static_cast<std::size_t>(std::countr_zero(low)) / 8;
}

// The end of the run of ordinary bytes from `from`: the first byte to look at, or `to`.
inline const char* ordinary_run_end(const char* from, const char* to) {
  while (to - from >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
    const std::size_t low = first_low_byte(from);
    from += low;
    if (low == sizeof(Word)) continue;
    if (is_special(*from)) return from;
    ++from;
  }
  while (from != to && !is_special(*from)) ++from;
  return from;
}

// A bit for each of the 64 bytes at `at`, bit k for byte k, set where the byte is below 20h:
// the places a scan of a whole block looks at. Per eight bytes, adding 60h to each byte's low
// seven bits sets its high bit from 20h on, and never carries into the next byte; with the bytes'
// own high bits that leaves the high bit clear exactly below 20h. A multiply gathers the eight
// high bits, each one into its own bit of the top byte.
inline std::uint64_t low_byte_mask_in_words(const char* at) {
  constexpr Word gather = 0x0102040810204080;  // byte i's low bit to bit 56 + i
  std::uint64_t mask = 0;
  for (std::size_t group = 0; group < 8; ++group) {
    const Word word = runtime::load_word<Word>(at + group * sizeof(Word));
    const Word low = ~(((word & ~highs) + ones * (0x80 - below_special)) | word) & highs;
    mask |= ((low >> 7) * gather) >> 56 << (group * 8);
  }
  return mask;
}

#if defined(__SSE2__)
// The same mask sixteen bytes at a time, where the processor compares bytes side by side: a byte
// is below 20h when the smaller of it and 1Fh (unsigned) is the byte itself.
inline std::uint64_t low_byte_mask_in_vectors(const char* at) {
  const __m128i highest_low = _mm_set1_epi8(static_cast<char>(below_special - 1));
  std::uint64_t mask = 0;
  for (std::size_t group = 0; group < 4; ++group) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + group * 16));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highest_low), bytes);
    mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(low))} << (group * 16);
  }
  return mask;
}
#endif

// The mask of the 64 bytes at `at`, made the fastest way this machine has.
inline std::uint64_t low_byte_mask(const char* at) {
#if defined(__SSE2__)
  return low_byte_mask_in_vectors(at);
#else
  return low_byte_mask_in_words(at);
#endif
}

// The bytes of one mask.
inline constexpr std::size_t span = 64;

// The mask of the `count` bytes at `at`, the filled part of a span: no bit from `count` on is
// set. A span cut short (the end of a file's last block) is copied among blanks first, so that no
// byte past the filled ones is read.
inline std::uint64_t low_byte_mask(const char* at, std::size_t count) {
  if (count >= span) return low_byte_mask(at);
  std::array<char, span> padded;
  padded.fill(' ');
  std::memcpy(padded.data(), at, count);
  return low_byte_mask(padded.data());
}

// The plain lines among the `filled` bytes at `bytes`, from `start` on, one after another: a
// plain line is a run of bytes read_line keeps as they stand, then CR LF. Tells
// `line_end(offset)` where each line's bytes end, counted from `start`, line by line, and gives
// the place after the last line taken; the first line that is not plain, or not whole among the
// bytes, stays unread.
//
// The bytes are looked at 64 at a time, as a mask of those below 20h: every byte read_line
// looks at is one of them, and the lines' ends are the mask's bits in turn. The spans lie at
// multiples of 64 from `bytes`; no byte from `filled` on is read.
template <typename LineEnd>
std::size_t plain_lines_end(const char* bytes, std::size_t start, std::size_t filled,
                            LineEnd&& line_end) {
  std::size_t next = start;  // the first byte of the line after the last one taken
  if (start >= filled) return next;
  std::size_t span_start = start / span * span;
  std::uint64_t bits = low_byte_mask(bytes + span_start, filled - span_start) >>
                       (start - span_start) << (start - span_start);
  for (;;) {
    if (bits == 0) {
      span_start += span;
      if (span_start >= filled) return next;
      bits = low_byte_mask(bytes + span_start, filled - span_start);
      if (next > span_start) bits &= ~std::uint64_t{0} << (next - span_start);
      continue;
    }
    const std::size_t at = span_start + static_cast<std::size_t>(std::countr_zero(bits));
    bits &= bits - 1;
    if (at + 1 < filled && bytes[at] == runtime::ascii::carriage_return &&
        bytes[at + 1] == runtime::ascii::line_feed) {
      line_end(at - start);
      next = at + 2;
      bits &= bits - 1;  // the line feed, when it is in this span
      continue;
    }
    // Any other byte below 20h is part of the line unless read_line looks at it.
    if (is_special(bytes[at])) return next;
  }
}

}  // namespace files::line_bytes
