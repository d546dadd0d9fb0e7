// The owner of a descriptor: it closes once, through its closer, when it goes or is reset, and
// not at all once it gave the descriptor up.
#include "posix/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace {

// A closer that keeps the descriptors it was asked to close and answers with `result`.
class RecordingCloser {
 public:
  int close(int fd) {
    closed.push_back(fd);
    return result;
  }
  std::vector<int> closed;
  int result = 0;
};

TEST(Descriptor, ClosesOnceThroughItsCloserWhenItGoes) {
  RecordingCloser closer;
  {
    const posix::Descriptor owner(closer, 7);
    EXPECT_TRUE(owner.valid());
    EXPECT_EQ(owner.get(), 7);
    EXPECT_TRUE(closer.closed.empty());
  }
  EXPECT_EQ(closer.closed, std::vector<int>{7});
}

TEST(Descriptor, MovedOwnerLeavesTheClosingToItsSuccessor) {
  RecordingCloser closer;
  posix::Descriptor first(closer, 7);
  posix::Descriptor second(std::move(first));
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(second.get(), 7);
  posix::Descriptor third(closer, 8);
  third = std::move(second);
  EXPECT_EQ(closer.closed, std::vector<int>{8}) << "the descriptor it held is closed first";
  EXPECT_EQ(third.get(), 7);
  third.reset();
  EXPECT_EQ(closer.closed, (std::vector<int>{8, 7}));
}

TEST(Descriptor, ResetGivesTheClosesResultAndReleaseClosesNothing) {
  RecordingCloser closer;
  closer.result = -1;
  posix::Descriptor failing(closer, 7);
  EXPECT_EQ(failing.reset(), -1);
  EXPECT_EQ(failing.reset(), 0) << "nothing left to close";
  posix::Descriptor given_up(closer, 9);
  EXPECT_EQ(given_up.release(), 9);
  EXPECT_FALSE(given_up.valid());
  EXPECT_EQ(closer.closed, std::vector<int>{7});
  const posix::Descriptor none;
  EXPECT_FALSE(none.valid());
}

TEST(Descriptor, WithoutACloserTheSystemClosesIt) {
  const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  { const posix::Descriptor owner(fd); }
  errno = 0;
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
}

}  // namespace
