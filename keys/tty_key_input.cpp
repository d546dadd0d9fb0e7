// Reading a terminal without blocking: poll(2) with no wait, then one read of what is there.
#include "keys/tty_key_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

namespace keys {
namespace {

// Bytes taken in one read, and reads in one go, so that a flood cannot hold the program.
constexpr std::size_t read_chunk = 4096;
constexpr int reads_per_call = 16;

}  // namespace

TtyKeyInput::TtyKeyInput(int fd, std::span<const TerminalKeyString> terminal_strings, Now now)
    : fd_(fd), now_(std::move(now)) {
  termios attributes{};
  if (tcgetattr(fd_, &attributes) == 0) decoder_.set_erase(attributes.c_cc[VERASE]);
  decoder_.add_terminal_strings(terminal_strings);
}

// Moves what the terminal has ready into the decoder; never waits.
void TtyKeyInput::read_available() {
  std::array<std::uint8_t, read_chunk> buffer;
  for (int reads = 0; reads < reads_per_call && !hung_up_; ++reads) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return;
    if ((ready.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got > 0) {
      decoder_.push(std::span(buffer.data(), static_cast<std::size_t>(got)), now_());
      if (static_cast<std::size_t>(got) < buffer.size()) return;
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      hung_up_ = true;
    } else {
      return;
    }
  }
}

Key TtyKeyInput::poll() {
  read_available();
  const KeyDecoder::Decoded step = decoder_.next(now_());
  return step.outcome == KeyDecoder::Decoded::Outcome::key ? step.key : Key{};
}

void TtyKeyInput::wait() {
  read_available();
  if (hung_up_ || (decoder_.has_input() && !decoder_.pending())) return;
  int timeout_ms = -1;
  if (decoder_.pending()) {
    const auto left = decoder_.deadline() - now_();
    if (left <= Clock::duration::zero()) return;
    timeout_ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
  }
  std::array<pollfd, 2> ready{pollfd{fd_, POLLIN, 0}, pollfd{wake_fd_, POLLIN, 0}};
  ::poll(ready.data(), wake_fd_ >= 0 ? 2 : 1, timeout_ms);
}

bool TtyKeyInput::ended() {
  read_available();
  return hung_up_ && !decoder_.has_input();
}

void TtyKeyInput::discard_typeahead() {
  read_available();
  decoder_.clear();
  tcflush(fd_, TCIFLUSH);
}

}  // namespace keys
