// The numbered file channels: sequential text files read and written line by line.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_system.h"
#include "files/line_bytes.h"
#include "runtime/error.h"

namespace files {

// One item of a written line: a text, or a number written as its number text and one blank.
using Item = std::variant<std::string_view, float>;

// Every channel's state, from 1 to 255; each is free or holds one open file.
class Channels {
 public:
  // The byte 1Ah, which ends the data of a file for every reader.
  static constexpr char end_of_file_mark = 0x1A;
  static constexpr int first_channel = 1;
  static constexpr int last_channel = 255;
  static constexpr std::size_t block_size = 512;

  explicit Channels(FileSystem& fs = posix_file_system());
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // Opens the existing regular file `name` for reading on the free `channel`, its trusted links
  // followed (lookup.h); anything else (a directory, a FIFO, a device) raises 75 without ever
  // waiting.
  void open_input(std::string_view name, int channel);
  // Puts the regular file `fd`, open for reading at its start, on the free `channel`. The
  // channel owns `fd` from then on, also when this raises.
  void attach_input(int channel, int fd);
  // Puts the file `fd`, just created for writing and empty, on the free `channel`; 55 when the
  // same file is open on another channel. The channel owns `fd` from then on, also when this
  // raises.
  void attach_output(int channel, int fd);
  // The size in bytes of the file open on the input `channel`.
  std::size_t file_size(int channel);
  // True when no further byte can be read from the input `channel`. The usual answer, a byte
  // waiting in the buffer, is given here without a call.
  bool at_end(int channel) {
    if (is_open(channel)) {
      const Channel& c = table_[channel];
      if (c.mode == Mode::input && !c.end && c.position < c.filled &&
          c.buffer[c.position] != end_of_file_mark)
        return false;
    }
    return at_end_fetching(channel);
  }
  // The next line of the input `channel`, without its line end.
  std::string read_line(int channel);
  // The next line of the input `channel` appended to `text`; its length. The usual line, its
  // bytes and its CR LF whole in the buffer, is taken here in one piece.
  std::size_t read_line_into(int channel, std::string& text) {
    if (is_open(channel) && table_[channel].mode == Mode::input && !table_[channel].end) {
      Channel& c = table_[channel];
      const char* const run = c.buffer.data() + c.position;
      const char* const filled = c.buffer.data() + c.filled;
      const char* const stop = line_bytes::ordinary_run_end(run, filled);
      if (filled - stop >= 2 && stop[0] == '\r' && stop[1] == '\n') {
        const auto count = static_cast<std::size_t>(stop - run);
        text.append(run, count);
        c.position += count + 2;
        return count;
      }
    }
    return read_line_gathered(channel, text);
  }
  // Takes the usual lines that wait whole in the buffer of the input `channel`, each its bytes
  // and its CR LF, one after another (line_bytes::usual_lines_end). Gives them as one run of
  // bytes, and tells `line_end(offset)` where in the run each line's bytes end, line by line.
  // The first line that is not usual stays unread.
  template <typename LineEnd>
  std::string_view take_usual_lines(int channel, LineEnd&& line_end) {
    if (!is_open(channel) || table_[channel].mode != Mode::input || table_[channel].end) return {};
    Channel& c = table_[channel];
    const std::size_t start = c.position;
    c.position = line_bytes::usual_lines_end(c.buffer.data(), start, c.filled, line_end);
    return {c.buffer.data() + start, c.position - start};
  }
  // True when the reading of the input `channel` stopped at a byte 1Ah that some other byte
  // follows: data that no line of the file gives, lost if the file were written anew from its
  // lines. Reads on past the mark to tell; call it once the channel is at its end.
  bool data_after_end_mark(int channel);
  // Writes `items` one after another, then CR LF, to the output `channel`. A line of one text
  // that fits the buffer's room goes in here.
  void write_line(int channel, std::initializer_list<Item> items) {
    if (items.size() == 1 && is_open(channel)) {
      Channel& c = table_[channel];
      const std::string_view* text = std::get_if<std::string_view>(items.begin());
      const std::size_t filled = c.filled;
      if (c.mode == Mode::output && text != nullptr && text->size() + 2 <= block_size - filled) {
        char* const at = c.buffer.data() + filled;
        line_bytes::copy_bytes(at, text->data(), text->size());
        at[text->size()] = '\r';
        at[text->size() + 1] = '\n';
        c.filled = filled + text->size() + 2;
        return;
      }
    }
    write_items(channel, items);
  }
  // Writes `bytes` as they stand to the output `channel`, as writing them line by line would:
  // a block is written out when a byte finds the buffer full.
  void write_bytes(int channel, std::string_view bytes);
  // The bytes the buffer of the output `channel` takes before it is written out; 0 for a
  // channel that is not an open output channel.
  std::size_t output_room(int channel) const {
    if (!is_open(channel) || table_[channel].mode != Mode::output) return 0;
    return block_size - table_[channel].filled;
  }
  // Writes out and closes the file of `channel`, which becomes free; nothing for a free one.
  void close(int channel);
  // Writes out and closes every open channel; all become free.
  void close_all();

  // The file system the channels work on.
  FileSystem& file_system() { return fs_; }
  // True when `channel` holds an open file.
  bool is_open(int channel) const {
    return channel >= first_channel && channel <= last_channel && table_[channel].open;
  }

 private:
  enum class Mode { input, output };
  // No byte: the end of the file, or 1Ah.
  static constexpr int no_byte = -1;
  struct Channel {
    bool open = false;
    Mode mode = Mode::input;
    dev_t device = 0;  // the file's identity, for the test that a file is open twice
    ino_t inode = 0;
    int fd = -1;
    std::array<char, block_size> buffer{};
    std::size_t position = 0;  // input: the next unread byte of the buffer
    std::size_t filled = 0;    // input: bytes fetched; output: bytes gathered
    bool end = false;          // input: the end of the data has been met
    bool at_mark = false;      // input: the end is a byte 1Ah, the next unread byte
  };

  // The open channel `channel`; 52 for a channel that is not open.
  Channel& open_channel(int channel) {
    if (!is_open(channel)) runtime::raise_error(runtime::bad_file_name_or_number);
    return table_[channel];
  }
  bool at_end_fetching(int channel);
  std::size_t read_line_gathered(int channel, std::string& text);
  void write_items(int channel, std::initializer_list<Item> items);
  void check_free(int channel) const;
  void attach(int channel, Mode mode, int fd);
  bool file_is_open(const struct stat& info) const;
  int peek(Channel& c);
  bool fetch(Channel& c);
  void put(Channel& c, std::string_view bytes);
  void put_in_blocks(Channel& c, std::string_view bytes);
  int write_out(Channel& c);
  void release(Channel& c);

  FileSystem& fs_;
  std::array<Channel, last_channel + 1> table_;  // entry 0 never used
};

}  // namespace files
