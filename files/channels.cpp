// Opening and closing channels.
#include "files/channels.h"

#include <fcntl.h>

#include <cerrno>

#include "files/error_map.h"
#include "files/host_path.h"
#include "runtime/error.h"

namespace files {

// All channels free, over the file system `fs`.
Channels::Channels(FileSystem& fs) : fs_(fs) {}

// Closes the files of channels still open without writing them out: an end of the program
// writes them out through close_all first.
Channels::~Channels() {
  for (Channel& c : table_) {
    if (c.open) fs_.close(c.fd);
  }
}

// Checks that `channel` may be opened: 52 outside 1 to 255, 55 when it is not free.
void Channels::check_free(int channel) const {
  if (channel < first_channel || channel > last_channel)
    runtime::raise_error(runtime::bad_file_name_or_number);
  if (table_[channel].open) runtime::raise_error(runtime::file_already_open);
}

// True when the host file `path` is open on some channel.
bool Channels::path_is_open(const std::string& path) const {
  for (const Channel& c : table_) {
    if (c.open && c.path == path) return true;
  }
  return false;
}

void Channels::open_input(std::string_view name, int channel) {
  const HostPath host = resolve_typed_name(name, fs_);
  check_free(channel);
  if (!host.directory_found) runtime::raise_error(runtime::path_not_found);
  const std::string path = host.path();
  // Without O_NONBLOCK the open of a FIFO would wait for a writer, for ever.
  const int fd = fs_.open(path.c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) raise_failure(Operation::open_input, errno);
  struct stat info;
  if (fs_.fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      fs_.set_status_flags(fd, O_RDONLY) != 0) {
    fs_.close(fd);
    runtime::raise_error(runtime::path_file_access_error);
  }
  occupy(channel, Mode::input, path, fd);
}

void Channels::attach_output(int channel, int fd, const std::string& path) {
  const bool free = channel >= first_channel && channel <= last_channel && !table_[channel].open;
  if (!free || path_is_open(path)) {
    fs_.close(fd);
    check_free(channel);
    runtime::raise_error(runtime::file_already_open);
  }
  occupy(channel, Mode::output, path, fd);
}

// Puts the file just opened on `channel`, with a fresh buffer and end flag.
void Channels::occupy(int channel, Mode mode, const std::string& path, int fd) {
  Channel& c = table_[channel];
  c = Channel{};
  c.open = true;
  c.mode = mode;
  c.path = path;
  c.fd = fd;
}

// Writes out the gathered bytes of an output channel. The block is gone afterwards whether or
// not it reached the file. Returns 0, or the errno of the failure (ENOSPC for a short write).
int Channels::write_out(Channel& c) {
  const std::size_t count = c.filled;
  c.filled = 0;
  if (count == 0) return 0;
  const ssize_t written = fs_.write(c.fd, c.buffer.data(), count);
  if (written < 0) return errno;
  return static_cast<std::size_t>(written) < count ? ENOSPC : 0;
}

// Closes the channel's file and frees the channel.
void Channels::release(Channel& c) {
  fs_.close(c.fd);
  c = Channel{};
}

void Channels::close_all() {
  for (Channel& c : table_) {
    if (!c.open) continue;
    if (c.mode == Mode::input) {
      release(c);
      continue;
    }
    int error = write_out(c);
    if (fs_.close(c.fd) != 0 && error == 0) error = errno;
    c = Channel{};
    if (error != 0) raise_failure(Operation::write, error);
  }
}

}  // namespace files
