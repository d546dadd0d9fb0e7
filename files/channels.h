// The numbered file channels: sequential text files read and written line by line.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_system.h"

namespace files {

// One item of a written line: a text, or a number written as its number text and one blank.
using Item = std::variant<std::string_view, float>;

// Every channel's state, from 1 to 255; each is free or holds one open file.
class Channels {
 public:
  static constexpr int first_channel = 1;
  static constexpr int last_channel = 255;
  static constexpr std::size_t block_size = 512;

  explicit Channels(FileSystem& fs = posix_file_system());
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // Opens the existing file `name` for reading on the free `channel`.
  void open_input(std::string_view name, int channel);
  // Opens `name` for writing on the free `channel`, creating it or (at its first block or at
  // closing) emptying it; with `create_new` an existing file raises 58 and is left alone.
  void open_output(std::string_view name, int channel, bool create_new = false);
  // True when no further byte can be read from the input `channel`.
  bool at_end(int channel);
  // The next line of the input `channel`, without its line end.
  std::string read_line(int channel);
  // Writes `items` one after another, then CR LF, to the output `channel`.
  void write_line(int channel, std::initializer_list<Item> items);
  // Writes out and closes every open channel; all become free.
  void close_all();
  // Deletes every ordinary file matching `name` (a pattern is accepted).
  void delete_file(std::string_view name);
  // Gives the file `old_name` the name `new_name`, which must not exist yet.
  void rename_file(std::string_view old_name, std::string_view new_name);
  // Puts the written and closed file `temp_name` in the place of `target_name` atomically.
  void replace_file(std::string_view temp_name, std::string_view target_name);

  // True when `channel` holds an open file.
  bool is_open(int channel) const;

 private:
  enum class Mode { input, output };
  // No byte: the end of the file, or 1Ah.
  static constexpr int no_byte = -1;

  struct Channel {
    bool open = false;
    Mode mode = Mode::input;
    std::string path;  // the complete name as found on the host
    int fd = -1;
    std::array<char, block_size> buffer{};
    std::size_t position = 0;  // input: the next unread byte of the buffer
    std::size_t filled = 0;    // input: bytes fetched; output: bytes gathered
    bool end = false;          // input: the end of the data has been met
    bool emptied = false;      // output: the former content has been removed
  };

  Channel& open_channel(int channel);
  void claim(int channel) const;
  void occupy(int channel, Mode mode, const std::string& path, int fd);
  bool path_is_open(const std::string& path) const;
  int peek(Channel& c);
  void put(Channel& c, char byte);
  int write_out(Channel& c);
  void release(Channel& c);

  FileSystem& fs_;
  std::array<Channel, last_channel + 1> table_;  // entry 0 never used
};

}  // namespace files
