// Keys read from a terminal descriptor: a pipe or a pseudo-terminal stands in for the terminal.
#include "keys/tty_key_input.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string_view>

namespace keys {
namespace {

using namespace std::chrono_literals;
using Clock = TtyKeyInput::Clock;

// A pipe whose read end is the terminal, with a clock the test moves.
class TtyKeyInputTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  TtyKeyInput input() { return TtyKeyInput(fds_[0], {}, [this] { return now_; }); }

  int fds_[2] = {-1, -1};
  Clock::time_point now_{};
};

TEST_F(TtyKeyInputTest, KeysTypedAheadComeInOrderAndPollNeverBlocks) {
  auto keys = input();
  EXPECT_EQ(keys.poll(), Key{});
  type("a\x1b[1;5D\x1b[1;5A\x1bOP\r");
  EXPECT_EQ(keys.poll(), Key::character('a'));
  EXPECT_EQ(keys.poll(), Key::scan(scan::ctrl_left));
  EXPECT_EQ(keys.poll(), Key{});  // Ctrl+Up, taken and dropped
  EXPECT_EQ(keys.poll(), Key::scan(scan::f1));
  EXPECT_EQ(keys.poll(), Key::character(13));
  EXPECT_EQ(keys.poll(), Key{});
  EXPECT_FALSE(keys.ended());
  EXPECT_TRUE(keys.is_keyboard());
}

// A resized terminal's wake descriptor ends a wait with no key typed, so the screen is drawn
// again at once.
TEST_F(TtyKeyInputTest, WaitAlsoEndsWhenTheWakeDescriptorIsReadable) {
  int wake[2];
  ASSERT_EQ(pipe(wake), 0);
  auto keys = input();
  keys.wake_on(wake[0]);
  ASSERT_EQ(write(wake[1], "w", 1), 1);
  keys.wait();  // would block for ever without the wake descriptor
  EXPECT_EQ(keys.poll(), Key{});
  close(wake[0]);
  close(wake[1]);
}

TEST_F(TtyKeyInputTest, LoneEscIsEscOnceItsWaitIsOver) {
  auto keys = input();
  type("\x1b");
  EXPECT_EQ(keys.poll(), Key{});
  now_ += 49ms;
  EXPECT_EQ(keys.poll(), Key{});
  now_ += 1ms;
  keys.wait();  // due already: returns at once
  EXPECT_EQ(keys.poll(), Key::character(27));
}

TEST_F(TtyKeyInputTest, WaitReturnsWhenTheEscWaitRunsOutWithNoInput) {
  auto keys = TtyKeyInput(fds_[0]);
  type("\x1b");
  EXPECT_EQ(keys.poll(), Key{});
  keys.wait();
  EXPECT_EQ(keys.poll(), Key::character(27));
}

TEST_F(TtyKeyInputTest, WaitReturnsAtOnceWhenAKeyIsWaiting) {
  auto keys = input();
  type("xy");
  EXPECT_EQ(keys.poll(), Key::character('x'));
  keys.wait();
  EXPECT_EQ(keys.poll(), Key::character('y'));
}

TEST_F(TtyKeyInputTest, DiscardDropsDecodedAndUnreadBytes) {
  auto keys = input();
  type("ab\x1b[");
  EXPECT_EQ(keys.poll(), Key::character('a'));
  type("cd");
  keys.discard_typeahead();
  EXPECT_EQ(keys.poll(), Key{});
  type("e");
  EXPECT_EQ(keys.poll(), Key::character('e'));
}

TEST_F(TtyKeyInputTest, EndsOnceTheTerminalHangsUpAndItsKeysAreTaken) {
  auto keys = input();
  type("q");
  close(fds_[1]);
  fds_[1] = -1;
  EXPECT_FALSE(keys.ended());
  EXPECT_EQ(keys.poll(), Key::character('q'));
  EXPECT_TRUE(keys.ended());
  keys.wait();  // must not block
}

TEST(TtyKeyInputPtyTest, TheTerminalsEraseCharacterIsBackspace) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios attributes{};
  ASSERT_EQ(tcgetattr(slave, &attributes), 0);
  cfmakeraw(&attributes);
  attributes.c_cc[VERASE] = 0x17;
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &attributes), 0);
  TtyKeyInput keys(slave);
  ASSERT_EQ(write(master, "\x17\x7f\x08z", 4), 4);
  Key got[4];
  for (auto& key : got) {
    for (int tries = 0; tries < 100 && (key = keys.poll()).empty(); ++tries) keys.wait();
  }
  EXPECT_EQ(got[0], Key::character(8));
  EXPECT_EQ(got[1], Key::character(8));
  EXPECT_EQ(got[2], Key::character(8));
  EXPECT_EQ(got[3], Key::character('z'));
  close(master);
  close(slave);
}

}  // namespace
}  // namespace keys
