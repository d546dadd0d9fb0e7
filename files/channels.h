// The numbered file channels: sequential text files read and written line by line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "files/descriptor.h"
#include "files/file_system.h"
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

  // The most plain lines one block holds: each is at least its CR LF.
  static constexpr std::size_t most_lines_in_block = block_size / 2;
  // Where each line of a run of plain lines ends, counted from the run's start.
  using LineEnds = std::array<std::uint16_t, most_lines_in_block>;
  static_assert(block_size <= std::numeric_limits<LineEnds::value_type>::max());
  // A run of plain lines, each its bytes and CR LF, one after another, and how many there are.
  struct PlainLines {
    std::string_view bytes;
    std::size_t count = 0;
  };

  // All channels free, over the file system `fs`. The files of channels still open when the
  // channels go are closed without being written out: an end of the program writes them out
  // through close_all first.
  explicit Channels(FileSystem& fs = posix_file_system());
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // Opens the existing regular file `name` for reading on the free `channel`, its trusted links
  // followed (lookup.h); anything else (a directory, a FIFO, a device) raises 75 without ever
  // waiting.
  void open_input(std::string_view name, int channel);
  // Puts the regular file `fd`, open for reading at its start, on the free `channel`. The
  // channel owns `fd` from then on; it is closed when this raises.
  void attach_input(int channel, Descriptor fd);
  // Puts the file `fd`, just created for writing and empty, on the free `channel`; 55 when the
  // same file is open on another channel. The channel owns `fd` from then on; it is closed when
  // this raises.
  void attach_output(int channel, Descriptor fd);
  // The size in bytes of the file open on the input `channel`.
  std::size_t file_size(int channel);
  // True when no further byte can be read from the input `channel`.
  bool at_end(int channel);
  // The next line of the input `channel`, without its line end.
  std::string read_line(int channel);
  // The next line of the input `channel` appended to `text`; its length. A line ends at a CR
  // (with an LF right after it, if any) or at an LF; an LF that a CR directly follows stays in
  // the line with that CR. A NUL is left out, and the data ends at a byte 1Ah. Raises 62 past the
  // end, 5 for a line of more than 32767 bytes.
  std::size_t read_line_into(int channel, std::string& text);
  // Takes the plain lines that wait whole in the buffer of the input `channel`, one after
  // another: a plain line is a run of bytes that read_line keeps as they stand (no CR, LF, NUL
  // or 1Ah), then CR LF, as every line this program writes is. Puts where each line's bytes end
  // into `ends`, line by line. The first line that is not plain, or not whole in the buffer,
  // stays unread; nothing is taken from a channel not open for input or at its end.
  PlainLines take_plain_lines(int channel, LineEnds& ends);
  // True when the reading of the input `channel` stopped at a byte 1Ah that some other byte
  // follows: data that no line of the file gives, lost if the file were written anew from its
  // lines. Reads on past the mark to tell; call it once the channel is at its end.
  bool data_after_end_mark(int channel);
  // Writes `items` one after another, then CR LF, to the output `channel`.
  void write_line(int channel, std::initializer_list<Item> items);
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
    Descriptor fd;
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
  void check_free(int channel) const;
  void attach(int channel, Mode mode, Descriptor fd);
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
