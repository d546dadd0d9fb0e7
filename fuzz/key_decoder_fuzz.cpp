// Random bytes, split at random points and read at random times, through the key decoder, in
// UTF-8 or in Latin-1. Every key must be one the scheme has, and no byte of an escape sequence
// may come out as typed text: a character key is a byte pushed on its own (or a character of the
// set from 0x80 up), never a byte from inside an ESC-started sequence, and Esc (27) only comes
// from a lone ESC whose wait is over.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "keys/key_decoder.h"
#include "screen/cp437.h"

namespace {

using keys::Key;
using keys::KeyDecoder;
using Clock = KeyDecoder::Clock;

// The scan codes of the scheme, listed apart from the decoder's tables.
bool is_scheme_scan_code(std::uint8_t code) {
  static constexpr std::array<std::array<std::uint8_t, 2>, 12> ranges{{
      {15, 15}, {16, 25}, {30, 38}, {44, 50}, {59, 68}, {71, 73},
      {75, 75}, {77, 77}, {79, 83}, {84, 113}, {115, 119}, {120, 140},
  }};
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](const auto& r) { return code >= r[0] && code <= r[1]; });
}

void check(bool condition) {
  if (!condition) std::abort();
}

// Latin-1: each byte is the code point of its value.
screen::CharacterSet latin1() {
  screen::CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  return screen::CharacterSet::single_byte(table);
}

struct Run {
  KeyDecoder decoder;
  bool latin1 = false;
  std::vector<std::uint8_t> pushed;
  std::size_t taken = 0;
  std::uint8_t erase = 0x7F;
  Clock::time_point now{};
  Clock::time_point last_push{};

  // Takes every key the decoder gives now and checks each against the bytes it took.
  void drain() {
    for (int steps = 0;; ++steps) {
      check(steps <= static_cast<int>(pushed.size()) + 1);
      const auto decoded = decoder.next(now);
      if (decoded.outcome == KeyDecoder::Decoded::Outcome::need_more) {
        check(decoder.pending() && now < decoder.deadline() && decoded.length == 0);
        return;
      }
      if (decoded.outcome == KeyDecoder::Decoded::Outcome::nothing) {
        check(!decoder.has_input() && taken == pushed.size() && decoded.length == 0);
        return;
      }
      check(decoded.length > 0);
      check(taken + decoded.length <= pushed.size());
      const std::size_t end = taken + decoded.length;
      check_key(decoded.key, taken, end, end < pushed.size());
      taken = end;
    }
  }

  // pushed[begin, end) is one character of the set from 0x80 up: one byte in Latin-1, a UTF-8
  // lead byte and its continuation bytes in UTF-8.
  void check_set_character(std::size_t begin, std::size_t end) const {
    const std::size_t length = end - begin;
    check(latin1 ? length == 1 : pushed[begin] >= 0xC2 && length >= 2 && length <= 4);
    for (std::size_t i = begin; i < end; ++i) check(pushed[i] >= 0x80);
  }

  // `key` took pushed[begin, end); `followed` when the byte after it was there already.
  void check_key(const Key& key, std::size_t begin, std::size_t end, bool followed) const {
    const std::uint8_t first = pushed[begin];
    const std::size_t length = end - begin;
    if (key.is_scan()) check(is_scheme_scan_code(key.code()));
    if (key.is_unknown_character()) check_set_character(begin, end);
    if (key.is_character() && first >= 0x80) {
      check_set_character(begin, end);
      check(key.code() >= 0x80);
      if (latin1) check(screen::cp437_code_point(key.code()) == first);
    } else if (key.is_character()) {
      const std::uint8_t c = key.code();
      if (first == 0x1B) {
        check(length == 1 && c == 27 && !followed && now >= last_push + KeyDecoder::escape_wait);
      } else {
        check(length == 1 && first != 0);
        check(c == first || (c == 8 && (first == 0x7F || first == 0x08 || first == erase)));
      }
    }
    if (first != 0x1B || length < 2 || !followed) return;
    // A sequence cut short while its bytes went on would let its tail through as text.
    const std::uint8_t second = pushed[begin + 1];
    const std::uint8_t last = pushed[end - 1];
    const std::uint8_t after = pushed[end];
    if (second == '[' && length > 2 && !(last >= 0x40 && last <= 0x7E) && last != '$') {
      check(!(after >= 0x20 && after <= 0x3F));
    }
    const bool string = second == ']' || second == '_' || second == '^' || second == 'P' || second == 'X';
    if (string && length > 2 && last != 0x07 && last != '\\') check(after == 0x1B);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Run run;
  if (input.ConsumeBool()) {
    run.erase = input.ConsumeIntegral<std::uint8_t>();
    run.decoder.set_erase(run.erase);
    if (run.erase == 0 || run.erase == 0x1B || run.erase >= 0x80) run.erase = 0x7F;
  }
  if (input.ConsumeBool()) {
    run.latin1 = true;
    run.decoder.set_character_set(latin1());
  }
  if (input.ConsumeBool()) {
    static const std::vector<keys::TerminalKeyString> strings{
        {"\x1b[11~", {keys::KeyName::f2}},
        {"\x1b[11~~", {keys::KeyName::f3}},
        {"\x1b[G", {keys::KeyName::home, keys::mod::ctrl}},
    };
    run.decoder.add_terminal_strings(strings);
  }
  while (input.remaining_bytes() > 0) {
    const auto chunk = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 16));
    run.decoder.push(chunk, run.now);
    if (!chunk.empty()) run.last_push = run.now;
    run.pushed.insert(run.pushed.end(), chunk.begin(), chunk.end());
    run.now += std::chrono::milliseconds(input.ConsumeIntegralInRange<int>(0, 80));
    run.drain();
  }
  run.now += std::chrono::seconds(1);
  run.drain();
  check(run.taken == run.pushed.size() && !run.decoder.has_input());
  return 0;
}
