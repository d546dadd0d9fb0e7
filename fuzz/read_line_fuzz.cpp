// read_line over arbitrary bytes: no crash, no hang, and every byte accounted for. The lines,
// joined back with the ends read_line took off them, give the bytes before the first 1Ah with
// the NULs left out; data_after_end_mark tells whether any byte but 1Ah follows that 1Ah.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "files/channels.h"
#include "runtime/error.h"

namespace {

// The file the inputs are written to, in a directory of its own made at the first input: in
// memory where /dev/shm exists, since a disk file emptied and rewritten is flushed at each close.
const std::string& input_path() {
  static const std::string path = [] {
    std::string directory = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    directory += "/read-line-XXXXXX";
    if (mkdtemp(directory.data()) == nullptr) abort();
    return directory + "/in";
  }();
  return path;
}

void write_input(const uint8_t* data, size_t size) {
  const int fd = open(input_path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0) abort();
}

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "read_line: %s\n", what);
    abort();
  }
}

// Walks the file's bytes along the lines read from it.
class Replay {
 public:
  explicit Replay(std::string bytes) : bytes_(std::move(bytes)) {}

  // Matches one line and the end that closed it; false once the bytes are used up. A line holds
  // a CR only directly after an LF of its own, and an LF only directly before such a CR; it
  // ends at any other CR (with an LF right after it), or at an LF that no CR directly follows.
  bool line(const std::string& text) {
    bool after_line_feed = false;
    for (char c : text) {
      const bool directly = skip_nuls();
      if (after_line_feed) {
        check(directly && c == '\r', "an LF of the line without its CR right after it");
      } else {
        check(c != '\r', "a CR not directly after an LF of the line stayed");
      }
      check(position_ < bytes_.size() && bytes_[position_] == c, "a line differs from the bytes");
      after_line_feed = c == '\n';
      ++position_;
    }
    check(!after_line_feed, "a line kept the LF that ends it");
    skip_nuls();
    if (position_ == bytes_.size()) return false;
    const char end = bytes_[position_++];
    if (end == '\r') {
      if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
    } else {
      check(end == '\n', "a line ended without a CR or an LF");
      check(position_ == bytes_.size() || bytes_[position_] != '\r',
            "an LF directly followed by a CR ended the line");
    }
    return true;
  }

  bool used_up() { return skip_nuls() && position_ == bytes_.size(); }

 private:
  // Steps over NULs; true when there were none.
  bool skip_nuls() {
    const std::size_t start = position_;
    while (position_ < bytes_.size() && bytes_[position_] == '\0') ++position_;
    return position_ == start;
  }

  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input(data, size);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = bytes.find('\x1A');
  const bool data_after_mark =
      mark != std::string::npos && bytes.find_first_not_of('\x1A', mark) != std::string::npos;
  bytes = bytes.substr(0, mark);
  Replay replay(bytes);
  files::Channels channels;
  channels.open_input(input_path(), 1);
  try {
    bool more = true;
    while (!channels.at_end(1)) {
      check(more, "a line after the end of the bytes");
      more = replay.line(channels.read_line(1));
    }
  } catch (const runtime::RuntimeError& e) {
    check(e.code() == runtime::illegal_function_call && size > 32767,
          "an error other than a line past the text limit");
    channels.close_all();
    return 0;
  }
  check(replay.used_up(), "bytes left unread");
  check(channels.data_after_end_mark(1) == data_after_mark, "data after the 1Ah misjudged");
  channels.close_all();
  return 0;
}
