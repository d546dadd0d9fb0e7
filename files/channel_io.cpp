// Reading and writing lines on open channels.
#include "files/channels.h"

#include <algorithm>
#include <cerrno>

#include "files/detail/line_bytes.h"
#include "files/error_map.h"
#include "numtext/number_text.h"
#include "runtime/ascii.h"
#include "runtime/error.h"
#include "runtime/machine_word.h"

namespace files {

namespace {

using runtime::ascii::carriage_return;
using runtime::ascii::line_feed;

// A line feed and the carriage return right after it, which stay in the line.
constexpr char line_feed_kept[] = {line_feed, carriage_return};

// The text limit: a line longer than this cannot be held.
constexpr std::size_t max_line_length = 32767;

}  // namespace

// Fetches the next block of an input channel into its buffer; false at the end of the file.
bool Channels::fetch(Channel& c) {
  const ssize_t got = fs_.read(c.fd.get(), c.buffer.data(), block_size);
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
  if (fs_.fstat(c.fd.get(), &info) != 0) raise_failure(Operation::read, errno);
  return static_cast<std::size_t>(info.st_size);
}

bool Channels::at_end(int channel) {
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
  const std::size_t start = text.size();
  const auto add = [&](const char* bytes, std::size_t count) {
    if (text.size() - start + count > max_line_length)
      runtime::raise_error(runtime::illegal_function_call);
    text.append(bytes, count);
  };
  while (peek(c) != no_byte) {
    // The run of ordinary bytes up to the next one to look at, or to the end of the block.
    const char* const run = c.buffer.data() + c.position;
    const char* const filled = c.buffer.data() + c.filled;
    const char* const stop = line_bytes::ordinary_run_end(run, filled);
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
      // A line feed whose very next byte in the file is a carriage return belongs to the line,
      // and so does that carriage return; any other line feed ends the line, as in files from
      // Linux editors. A NUL between the two, left out of the line, still parts them.
      if (peek(c) != carriage_return) break;
      ++c.position;
      add(line_feed_kept, sizeof line_feed_kept);
    }
  }
  return text.size() - start;
}

Channels::PlainLines Channels::take_plain_lines(int channel, LineEnds& ends) {
  if (!is_open(channel) || table_[channel].mode != Mode::input || table_[channel].end) return {};
  Channel& c = table_[channel];
  const std::size_t start = c.position;
  std::size_t count = 0;
  c.position = line_bytes::plain_lines_end(c.buffer.data(), start, c.filled, [&](std::size_t end) {
    ends[count++] = static_cast<LineEnds::value_type>(end);
  });
  return {{c.buffer.data() + start, c.position - start}, count};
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
    runtime::copy_bytes(c.buffer.data() + c.filled, bytes.data(), bytes.size());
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

void Channels::write_bytes(int channel, std::string_view bytes) {
  Channel& c = open_channel(channel);
  if (c.mode != Mode::output) runtime::raise_error(runtime::bad_file_mode);
  put(c, bytes);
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
  put(c, runtime::crlf);
}

}  // namespace files
