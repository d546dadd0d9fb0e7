// Redirected input read in chunks, with poll(2) so that an empty pipe never blocks.
#include "keys/stream_key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <span>

#include "keys/stream_keys.h"

namespace keys {
namespace {

constexpr std::size_t read_chunk = 4096;

}  // namespace

StreamKeyInput::StreamKeyInput(int fd) : fd_(fd) {}

// Reads the next chunk, after the bytes not yet taken, when the input has more ready.
void StreamKeyInput::read_more() {
  if (at_end_) return;
  pollfd ready{fd_, POLLIN, 0};
  if (::poll(&ready, 1, 0) <= 0 || ready.revents == 0) return;
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + read_chunk);
  const ssize_t got = ::read(fd_, buffer_.data() + kept, read_chunk);
  buffer_.resize(kept + (got > 0 ? static_cast<std::size_t>(got) : 0));
  // A read error other than an interruption ends the input as its end does.
  if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) at_end_ = true;
}

Key StreamKeyInput::poll() {
  if (next_ == buffer_.size() || rest_awaited_) read_more();
  if (next_ == buffer_.size()) return {};
  const StreamKey key = stream_key_at(std::span(buffer_).subspan(next_),
                                      set_ ? &*set_ : nullptr, !at_end_);
  rest_awaited_ = key.length == 0;
  next_ += key.length;
  return key.key;
}

void StreamKeyInput::wait() {
  if ((next_ < buffer_.size() && !rest_awaited_) || at_end_) return;
  pollfd ready{fd_, POLLIN, 0};
  ::poll(&ready, 1, -1);
}

bool StreamKeyInput::ended() {
  if (next_ == buffer_.size()) read_more();
  return at_end_ && next_ == buffer_.size();
}

}  // namespace keys
