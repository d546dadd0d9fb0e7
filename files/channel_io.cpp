// Reading and writing lines on open channels.
#include "files/channels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "files/error_map.h"
#include "numtext/number_text.h"
#include "runtime/error.h"

namespace files {

namespace {

constexpr char carriage_return = 0x0D;
constexpr char line_feed = 0x0A;
constexpr char end_of_file_mark = 0x1A;
constexpr char nul = 0x00;
constexpr std::string_view line_end = "\r\n";

// The text limit: a line longer than this cannot be held.
constexpr std::size_t max_line_length = 32767;

// The bytes that read_line must look at one by one; every other byte is part of the line as it
// stands. A table, so that the scan of a run costs one load per byte.
constexpr std::array<bool, 256> special_bytes = [] {
  std::array<bool, 256> table{};
  for (char byte : {carriage_return, line_feed, nul, end_of_file_mark})
    table[static_cast<unsigned char>(byte)] = true;
  return table;
}();

constexpr bool is_special(char byte) { return special_bytes[static_cast<unsigned char>(byte)]; }

// Every byte to look at lies below 20h, which lines of text hardly hold otherwise: eight bytes at
// a time are tested for such a byte first.
constexpr unsigned char below_special = 0x20;
static_assert([] {
  for (int byte = below_special; byte < 256; ++byte)
    if (special_bytes[static_cast<std::size_t>(byte)]) return false;
  return true;
}());

using Word = std::uint64_t;
constexpr Word ones = ~Word{0} / 0xFF;  // 01h in every byte
constexpr Word highs = ones * 0x80;     // 80h in every byte

// The place of the first byte below 20h among the 8 bytes at `at`, or 8 when there is none.
// Subtracting 20h from each byte sets its high bit where the byte is below 20h (and high bits
// past such a byte may be wrong, which the first one found does not see).
std::size_t first_low_byte(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  const Word low = (word - ones * below_special) & ~word & highs;
  if (low == 0) return sizeof word;
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(low)) / 8;
  } else {
    return static_cast<std::size_t>(std::countl_zero(low)) / 8;
  }
}

// The end of the run of ordinary bytes from `from`: the first byte to look at, or `to`.
const char* ordinary_run_end(const char* from, const char* to) {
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

}  // namespace

// Fetches the next block of an input channel into its buffer; false at the end of the file.
bool Channels::fetch(Channel& c) {
  const ssize_t got = fs_.read(c.fd, c.buffer.data(), block_size);
  if (got < 0) raise_failure(Operation::read, errno);
  c.position = 0;
  c.filled = static_cast<std::size_t>(got);
  return got > 0;
}

// The next byte of an input channel without using it, fetching a block when the buffer is used
// up; no_byte at the end of the file or at 1Ah, which set the end flag for good.
int Channels::peek(Channel& c) {
  if (c.end) return no_byte;
  if (c.position == c.filled && !fetch(c)) {
    c.end = true;
    return no_byte;
  }
  if (c.buffer[c.position] == end_of_file_mark) {
    c.end = true;
    c.at_mark = true;
    return no_byte;
  }
  return static_cast<unsigned char>(c.buffer[c.position]);
}

std::size_t Channels::file_size(int channel) {
  Channel& c = open_channel(channel);
  if (c.mode != Mode::input) runtime::raise_error(runtime::bad_file_mode);
  struct stat info;
  if (fs_.fstat(c.fd, &info) != 0) raise_failure(Operation::read, errno);
  return static_cast<std::size_t>(info.st_size);
}

bool Channels::at_end_fetching(int channel) {
  Channel& c = open_channel(channel);
  if (c.mode != Mode::input) runtime::raise_error(runtime::bad_file_mode);
  return peek(c) == no_byte;
}

std::string Channels::read_line(int channel) {
  std::string line;
  read_line_into(channel, line);
  return line;
}

std::size_t Channels::read_line_into(int channel, std::string& text) {
  Channel& c = open_channel(channel);
  if (c.mode != Mode::input || peek(c) == no_byte) runtime::raise_error(runtime::input_past_end);
  // The usual line, its bytes and its CR LF whole in the buffer, in one piece; a block holds
  // far fewer bytes than the text limit.
  const char* const run = c.buffer.data() + c.position;
  const char* const filled = c.buffer.data() + c.filled;
  const char* const stop = ordinary_run_end(run, filled);
  if (filled - stop >= 2 && stop[0] == carriage_return && stop[1] == line_feed) {
    const auto count = static_cast<std::size_t>(stop - run);
    text.append(run, count);
    c.position += count + line_end.size();
    return count;
  }
  return read_line_pieces(c, text);
}

// The next line of the input channel `c`, a byte waiting, gathered run by run across blocks.
std::size_t Channels::read_line_pieces(Channel& c, std::string& text) {
  const std::size_t start = text.size();
  const auto add = [&](const char* bytes, std::size_t count) {
    if (text.size() - start + count > max_line_length)
      runtime::raise_error(runtime::illegal_function_call);
    text.append(bytes, count);
  };
  // "Directly" counts the bytes of the file: a NUL between two bytes is dropped but still
  // stands between them.
  while (peek(c) != no_byte) {
    // The run of ordinary bytes up to the next one to look at, or to the end of the block.
    const char* const run = c.buffer.data() + c.position;
    const char* const filled = c.buffer.data() + c.filled;
    const char* const stop = ordinary_run_end(run, filled);
    add(run, static_cast<std::size_t>(stop - run));
    c.position += static_cast<std::size_t>(stop - run);
    if (stop == filled || *stop == end_of_file_mark) continue;
    const char byte = *stop;
    ++c.position;
    if (byte == carriage_return) {
      if (peek(c) == line_feed) ++c.position;
      break;
    }
    if (byte == line_feed) {
      // A line feed directly followed by a carriage return belongs to the line, and so does
      // that carriage return; any other line feed ends the line, as in files from Linux editors.
      if (peek(c) != carriage_return) break;
      ++c.position;
      add("\n\r", 2);
    }
  }
  return text.size() - start;
}

bool Channels::data_after_end_mark(int channel) {
  Channel& c = open_channel(channel);
  if (c.mode != Mode::input) runtime::raise_error(runtime::bad_file_mode);
  if (peek(c) != no_byte || !c.at_mark) return false;
  std::size_t next = c.position + 1;
  do {
    for (; next < c.filled; ++next) {
      if (c.buffer[next] != end_of_file_mark) return true;
    }
    next = 0;
  } while (fetch(c));
  return false;
}

// Adds `bytes` to an output channel's buffer, writing out a full buffer before the next byte
// goes in; bytes that fit the buffer's room go in at once.
void Channels::put(Channel& c, std::string_view bytes) {
  if (bytes.size() <= block_size - c.filled) {
    std::copy_n(bytes.data(), bytes.size(), c.buffer.data() + c.filled);
    c.filled += bytes.size();
    return;
  }
  put_in_blocks(c, bytes);
}

// put for bytes that fill the buffer: block by block. A full disk closes and frees the channel
// before the error is raised; any other refusal leaves it open.
void Channels::put_in_blocks(Channel& c, std::string_view bytes) {
  while (!bytes.empty()) {
    if (c.filled == block_size) {
      const int error = write_out(c);
      if (error != 0) {
        const int code = error_code(Operation::write, error);
        if (code == runtime::disk_full) release(c);
        runtime::raise_error(code);
      }
    }
    const std::size_t count = std::min(bytes.size(), block_size - c.filled);
    std::copy_n(bytes.data(), count, c.buffer.data() + c.filled);
    c.filled += count;
    bytes.remove_prefix(count);
  }
}

void Channels::write_line(int channel, std::initializer_list<Item> items) {
  Channel& c = open_channel(channel);
  if (c.mode != Mode::output) runtime::raise_error(runtime::bad_file_mode);
  for (const Item& item : items) {
    if (const std::string_view* text = std::get_if<std::string_view>(&item)) {
      put(c, *text);
    } else {
      const numtext::NumberText number = numtext::number_text(std::get<float>(item));
      put(c, number.view());
      put(c, " ");
    }
  }
  put(c, line_end);
}

}  // namespace files
