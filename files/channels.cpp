// Opening and closing channels.
#include "files/channels.h"

#include <fcntl.h>

#include <cerrno>
#include <utility>

#include "files/error_map.h"
#include "files/lookup.h"
#include "runtime/error.h"

namespace files {

Channels::Channels(FileSystem& fs) : fs_(fs) {}

// Checks that `channel` may be opened: 52 outside 1 to 255, 55 when it is not free.
void Channels::check_free(int channel) const {
  if (channel < first_channel || channel > last_channel)
    runtime::raise_error(runtime::bad_file_name_or_number);
  if (table_[channel].open) runtime::raise_error(runtime::file_already_open);
}

// True when the file `info` describes is open on some channel.
bool Channels::file_is_open(const struct stat& info) const {
  for (const Channel& c : table_) {
    if (c.open && c.device == info.st_dev && c.inode == info.st_ino) return true;
  }
  return false;
}

void Channels::open_input(std::string_view name, int channel) {
  const CompleteName complete = complete_name(name);
  check_free(channel);
  Location location = locate(complete, fs_);
  const Entry entry = find_file(location, fs_);
  if (!entry.found()) raise_failure(Operation::open_input, ENOENT);
  // Only a regular file is opened: without O_NONBLOCK the open of a FIFO would wait for a
  // writer, for ever, and a device could act on being opened.
  if (!S_ISREG(entry.info.st_mode)) runtime::raise_error(runtime::path_file_access_error);
  Descriptor fd(fs_, fs_.openat(location.directory.get(), entry.name.c_str(),
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW, 0));
  if (!fd.valid()) raise_failure(Operation::open_input, errno);
  if (fs_.set_status_flags(fd.get(), O_RDONLY) != 0)
    runtime::raise_error(runtime::path_file_access_error);
  attach_input(channel, std::move(fd));
}

void Channels::attach_input(int channel, Descriptor fd) {
  check_free(channel);
  attach(channel, Mode::input, std::move(fd));
}

void Channels::attach_output(int channel, Descriptor fd) {
  check_free(channel);
  struct stat info;
  if (fs_.fstat(fd.get(), &info) != 0 || file_is_open(info))
    runtime::raise_error(runtime::file_already_open);
  attach(channel, Mode::output, std::move(fd));
}

// Puts the file `fd` on `channel`, with a fresh buffer and end flag; 75 when the file is no
// regular file (it may have been swapped for one since it was looked up).
void Channels::attach(int channel, Mode mode, Descriptor fd) {
  struct stat info;
  if (fs_.fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
    runtime::raise_error(runtime::path_file_access_error);
  Channel& c = table_[channel];
  c = Channel{};
  c.open = true;
  c.mode = mode;
  c.device = info.st_dev;
  c.inode = info.st_ino;
  c.fd = std::move(fd);
}

// Writes out the gathered bytes of an output channel. The block is gone afterwards whether or
// not it reached the file. Returns 0, or the errno of the failure (ENOSPC for a short write).
int Channels::write_out(Channel& c) {
  const std::size_t count = c.filled;
  c.filled = 0;
  if (count == 0) return 0;
  const ssize_t written = fs_.write(c.fd.get(), c.buffer.data(), count);
  if (written < 0) return errno;
  return static_cast<std::size_t>(written) < count ? ENOSPC : 0;
}

// Closes the channel's file and frees the channel.
void Channels::release(Channel& c) {
  c.fd.reset();
  c = Channel{};
}

void Channels::close(int channel) {
  if (!is_open(channel)) return;
  Channel& c = table_[channel];
  if (c.mode == Mode::input) {
    release(c);
    return;
  }
  int error = write_out(c);
  if (c.fd.reset() != 0 && error == 0) error = errno;
  c = Channel{};
  if (error != 0) raise_failure(Operation::write, error);
}

void Channels::close_all() {
  for (int channel = first_channel; channel <= last_channel; ++channel) close(channel);
}

}  // namespace files
