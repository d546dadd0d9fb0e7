// Writing whole to a descriptor: a full non-blocking pipe is waited out, a reader that went away
// ends the write quietly.
#include "display/fd_text_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

// Bytes that show where each one stood.
std::string numbered_bytes(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>('a' + i % 23));
  return bytes;
}

TEST(FdTextSink, FullNonBlockingPipeIsWaitedOutAndEveryByteArrives) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
  const std::string sent = numbered_bytes(1 << 20);  // far more than the pipe holds
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the pipe fills up first
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  console::FdTextSink(fds[1]).write(sent);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(received.size(), sent.size());
  EXPECT_TRUE(received == sent);
}

TEST(FdTextSink, ReaderThatWentAwayEndsTheWriteQuietly) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  console::write_all(fds[1], numbered_bytes(100));
  close(fds[1]);
  std::signal(SIGPIPE, previous);
}

}  // namespace
