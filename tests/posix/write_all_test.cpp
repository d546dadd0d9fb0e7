// Writing whole to a descriptor: a full non-blocking pipe is waited out; a write that cannot go
// on ends with its error.
#include "posix/write_all.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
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

TEST(WriteAll, FullNonBlockingPipeIsWaitedOutAndEveryByteArrives) {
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
  const posix::WriteResult result = posix::write_all(fds[1], sent);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_TRUE(result.whole);
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(received.size(), sent.size());
  EXPECT_TRUE(received == sent);
}

// Each way a write cannot go on, and the error it ends with.
TEST(WriteAll, WriteThatCannotGoOnEndsWithItsError) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  int no_reader[2];
  ASSERT_EQ(pipe(no_reader), 0);
  close(no_reader[0]);
  int closed[2];
  ASSERT_EQ(pipe(closed), 0);
  close(closed[0]);
  close(closed[1]);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const struct {
    const char* what;
    int fd;
    int error;
  } cases[] = {
      {"a reader that went away", no_reader[1], EPIPE},
      {"a closed descriptor", closed[1], EBADF},
      {"a full device", full, ENOSPC},
  };
  for (const auto& c : cases) {
    const posix::WriteResult result = posix::write_all(c.fd, numbered_bytes(100));
    EXPECT_FALSE(result.whole) << c.what;
    EXPECT_EQ(result.error, c.error) << c.what;
  }
  close(no_reader[1]);
  close(full);
  std::signal(SIGPIPE, previous);
}

}  // namespace
