// High bytes of redirected output turned into glyphs; a text without any goes out as it is.
#include "display/glyph_text_sink.h"

#include <cstdint>
#include <cstring>

namespace display {
namespace {

// Where the first byte from 80h up stands in `bytes` (its size when there is none), looked for
// eight bytes at a time: redirected output is mostly ASCII, and a large listing goes through here.
std::size_t first_high_byte(std::string_view bytes) {
  constexpr std::uint64_t high_bits = 0x8080808080808080;
  std::size_t at = 0;
  for (std::uint64_t word; at + sizeof word <= bytes.size(); at += sizeof word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if ((word & high_bits) != 0) break;
  }
  while (at < bytes.size() && static_cast<std::uint8_t>(bytes[at]) < 0x80) ++at;
  return at;
}

}  // namespace

void GlyphTextSink::write(std::string_view bytes) {
  std::size_t high = first_high_byte(bytes);
  if (high == bytes.size()) {
    out_.write(bytes);
    return;
  }
  converted_.assign(bytes.substr(0, high));
  while (high < bytes.size()) {
    converted_ += encoding_.glyph(static_cast<std::uint8_t>(bytes[high]));
    const std::string_view rest = bytes.substr(high + 1);
    const std::size_t next = first_high_byte(rest);
    converted_ += rest.substr(0, next);
    high += 1 + next;
  }
  out_.write(converted_);
}

}  // namespace display
