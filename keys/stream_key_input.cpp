// Redirected input read in chunks, with poll(2) so that an empty pipe never blocks.
#include "keys/stream_key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {
namespace {

constexpr std::size_t read_chunk = 4096;

}  // namespace

StreamKeyInput::StreamKeyInput(int fd) : fd_(fd) {}

// Reads the next chunk when every byte read so far is taken and the input has more ready.
void StreamKeyInput::fill() {
  if (next_ < buffer_.size() || at_end_) return;
  pollfd ready{fd_, POLLIN, 0};
  if (::poll(&ready, 1, 0) <= 0 || ready.revents == 0) return;
  buffer_.resize(read_chunk);
  next_ = 0;
  const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
  buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  // A read error other than an interruption ends the input as its end does.
  if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) at_end_ = true;
}

Key StreamKeyInput::poll() {
  fill();
  if (next_ == buffer_.size()) return {};
  return Key::character(buffer_[next_++]);
}

void StreamKeyInput::wait() {
  if (next_ < buffer_.size() || at_end_) return;
  pollfd ready{fd_, POLLIN, 0};
  ::poll(&ready, 1, -1);
}

bool StreamKeyInput::ended() {
  fill();
  return at_end_ && next_ == buffer_.size();
}

}  // namespace console
