// Keys from redirected standard input: a pipe or a file, each byte a key.
#include "keys/stream_key_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace keys {
namespace {

// The bytes `keys` gives until it reports nothing more, with wait() between empty polls.
std::string read_all(StreamKeyInput& keys) {
  std::string bytes;
  while (!keys.ended()) {
    const Key key = keys.poll();
    if (key.empty()) {
      keys.wait();
    } else {
      EXPECT_TRUE(key.is_character());
      bytes += static_cast<char>(key.code());
    }
  }
  return bytes;
}

TEST(StreamKeyInputTest, EachByteIsTheKeyWithThatCharacter) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  StreamKeyInput keys(fds[0]);
  EXPECT_FALSE(keys.is_keyboard());
  EXPECT_EQ(keys.poll(), Key{});  // an empty pipe: nothing yet, and no wait
  EXPECT_FALSE(keys.ended());
  const std::string bytes("ab\x1b[A\x1bOP\x7f\r\n\0\xc3\xa9", 14);
  ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fds[1]);
  EXPECT_EQ(read_all(keys), bytes);
  EXPECT_EQ(keys.poll(), Key{});
  close(fds[0]);
}

// The bytes of one character may come in two reads: the key waits for the rest, and wait()
// blocks until it comes; a character cut off by the end of the input is bytes as they stand.
TEST(StreamKeyInputTest, CharacterSplitBetweenWritesIsOneKey) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  StreamKeyInput keys(fds[0]);
  keys.use_character_set(screen::CharacterSet::utf8());
  ASSERT_EQ(write(fds[1], "a\xC3", 2), 2);
  EXPECT_EQ(keys.poll(), Key::character('a'));
  EXPECT_EQ(keys.poll(), Key{}) << "the rest of the character has not come";
  EXPECT_FALSE(keys.ended());
  ASSERT_EQ(write(fds[1], "\xA9\xE2\x82\xAC\xC3", 5), 5);
  keys.wait();
  EXPECT_EQ(keys.poll(), Key::character(0x82)) << "é";
  EXPECT_EQ(keys.poll(), Key::unknown_character()) << "€";
  EXPECT_EQ(keys.poll(), Key{});
  close(fds[1]);
  keys.wait();
  EXPECT_EQ(keys.poll(), Key::character(0xC3)) << "cut off by the end of the input";
  EXPECT_TRUE(keys.ended());
  close(fds[0]);
}

TEST(StreamKeyInputTest, FileLongerThanOneReadEndsAfterItsLastByte) {
  char path[] = "/tmp/stream_key_input_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += static_cast<char>('a' + i % 26);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  StreamKeyInput keys(fd);
  keys.discard_typeahead();
  EXPECT_EQ(read_all(keys), bytes);
  EXPECT_TRUE(keys.ended());
  close(fd);
  std::remove(path);
}

TEST(StreamKeyInputTest, EmptyInputHasEndedAtOnce) {
  const int fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  StreamKeyInput keys(fd);
  EXPECT_TRUE(keys.ended());
  EXPECT_EQ(keys.poll(), Key{});
  close(fd);
}

}  // namespace
}  // namespace keys
