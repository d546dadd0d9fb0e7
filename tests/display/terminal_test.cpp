// The terminfo bytes for xterm, and the real terminal device on a pseudo-terminal: raw mode,
// the mode given back by restore() and by a killed process, the size notice, open_display.
#include "display/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/glyphs.h"

namespace display {
namespace {

// TerminfoOps for xterm with UTF-8 glyphs, unless told otherwise.
TerminfoOps xterm_ops(const GlyphEncoding& encoding = support::utf8_glyphs()) {
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  TerminfoOps ops(load_terminal_caps(null_fd, "xterm"), encoding);
  close(null_fd);
  return ops;
}

TEST(TerminfoOps, XtermBytesForEachOperation) {
  TerminfoOps ops = xterm_ops();
  struct Case {
    const char* name;
    void (*apply)(TerminfoOps&);
    std::string bytes;
  };
  static const Case cases[] = {
      {"move", [](TerminfoOps& o) { o.move_to(10, 40); }, "\x1b[10;40H"},
      {"clear", [](TerminfoOps& o) { o.clear_all(); }, "\x1b[H\x1b[2J"},
      {"el", [](TerminfoOps& o) { o.clear_to_end_of_line(); }, "\x1b[K"},
      {"next line", [](TerminfoOps& o) { o.next_line(); }, "\r\n"},
      {"hide", [](TerminfoOps& o) { o.hide_cursor(); }, "\x1b[?25l"},
      {"underline", [](TerminfoOps& o) { o.show_cursor(screen::CursorShape::underline); }, "\x1b[?12l\x1b[?25h\x1b[4 q"},
      {"block", [](TerminfoOps& o) { o.show_cursor(screen::CursorShape::half_block); }, "\x1b[?12l\x1b[?25h\x1b[2 q"},
      {"beep", [](TerminfoOps& o) { o.beep(); }, "\a"},
      {"glyphs", [](TerminfoOps& o) { o.text("A\x1b\x9b\x01"); }, "A\u2190\u00A2\u263A"},
  };
  for (const auto& c : cases) {
    c.apply(ops);
    EXPECT_EQ(ops.take(), c.bytes) << c.name;
  }
  EXPECT_EQ(ops.move_cost(10, 40), 8);
  EXPECT_EQ(ops.glyph_cost(0x1B), 3);
  EXPECT_EQ(ops.clear_to_end_of_line_cost(), 3);
  EXPECT_EQ(ops.next_line_cost(), 2);
}

// A terminal that wraps as soon as its last column is written (no xenl) has the cursor on the
// next row already when it is 80 columns wide: a line feed would go one row too far.
TEST(TerminfoOps, NextLineOnlyWhereColumn80LeavesTheCursorOnItsRow) {
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  TerminalCaps caps = load_terminal_caps(null_fd, "xterm");
  close(null_fd);
  EXPECT_FALSE(caps.wraps_at_once) << "xterm delays the wrap";
  caps.wraps_at_once = true;
  TerminfoOps ops(caps, support::utf8_glyphs());
  ops.set_size(80, 25);
  EXPECT_EQ(ops.next_line_cost(), std::nullopt);
  ops.set_size(81, 25);
  EXPECT_EQ(ops.next_line_cost(), 2);
}

TEST(TerminfoOps, AsciiLocaleDrawsQuestionMarks) {
  TerminfoOps ops = xterm_ops(support::ascii_glyphs());
  ops.text("A\x1b\x9b\x7f~");
  EXPECT_EQ(ops.take(), "A???~");
}

TEST(TerminfoOps, CursorShapeIsResetOnlyAfterItWasChanged) {
  TerminfoOps ops = xterm_ops();
  EXPECT_EQ(ops.give_back_bytes(std::nullopt), "\x1b[?12l\x1b[?25h");
  ops.show_cursor(screen::CursorShape::half_block);
  ops.take();
  EXPECT_EQ(ops.give_back_bytes(std::nullopt), "\x1b[?12l\x1b[?25h\x1b[2 q");
}

TEST(TerminfoOps, GiveBackMovesTheCursorFirstAndLeavesTheBytesGathered) {
  TerminfoOps ops = xterm_ops();
  ops.text("ab");
  EXPECT_EQ(ops.give_back_bytes(TerminalCell{3, 7}), "\x1b[3;7H\x1b[?12l\x1b[?25h");
  EXPECT_EQ(ops.take(), "ab");
}

// The cause a setup error names, for the line the program writes on standard error.
TEST(TerminfoOps, SetupErrorsNameTheCause) {
  const struct {
    const char* term;
    std::string cause;
  } cases[] = {
      {"no-such-terminal-type", "terminal type \"no-such-terminal-type\" is not known to terminfo"},
      {"dumb", "terminal type \"dumb\" cannot move the cursor"},
      {"", "TERM is not set"},
  };
  for (const auto& c : cases) {
    try {
      load_terminal_caps(-1, c.term);
      ADD_FAILURE() << c.term << " was set up";
    } catch (const TerminalSetupError& error) {
      EXPECT_EQ(error.what(), c.cause);
    }
  }
}

// The renderer through xterm's bytes: a cell holding ESC or a C1 byte never reaches the
// terminal raw, and typing at the end of a line costs one byte a character.
TEST(TerminfoOps, RendererBytesCarryNoRawControls) {
  TerminfoOps ops = xterm_ops();
  Renderer renderer;
  screen::Screen screen;
  renderer.draw(screen, ops);
  ops.take();
  screen.set_position(3, 1);
  for (int b : {0x1B, 0x5B, 0x32, 0x4A, 0x9B, 0x90, 0x9D}) screen.write_glyph(static_cast<std::uint8_t>(b));
  renderer.draw(screen, ops);
  EXPECT_EQ(ops.take(), "\x1b[3;1H\u2190[2J\u00A2\u00C9\u00A5");

  screen.set_cursor(true);
  renderer.draw(screen, ops);
  ops.take();
  screen.write_glyph('q');
  renderer.draw(screen, ops);
  EXPECT_EQ(ops.take(), "q");
}

// A pseudo-terminal of 80x25 whose master side the test reads.
class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    ASSERT_EQ(tcgetattr(slave, &original), 0);
  }
  void TearDown() override {
    close(master);
    close(slave);
  }
  void resize(int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
    raise(SIGWINCH);
  }
  // Everything the terminal side wrote so far.
  std::string drain() {
    std::string out;
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) {
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  termios current() {
    termios t{};
    tcgetattr(slave, &t);
    return t;
  }

  int master = -1;
  int slave = -1;
  termios original{};
};

// vt100's strings carry padding (cup $<5>, el $<3>, clear $<50>): it goes out as pad bytes for
// the terminal's speed, the way tputs sends it, and never as text; the costs count the pads.
TEST_F(PtyTest, PaddingIsSentAsPadBytesForTheTerminalsSpeed) {
  const auto pads = [](int count) { return std::string(static_cast<std::size_t>(count), '\0'); };
  const struct {
    speed_t speed;
    std::string cup;
    std::string el;
    std::string clear;
  } cases[] = {
      {B38400, "\x1b[10;40H" + pads(21), "\x1b[K" + pads(12), "\x1b[H\x1b[J" + pads(213)},
      {B9600, "\x1b[10;40H" + pads(5), "\x1b[K" + pads(3), "\x1b[H\x1b[J" + pads(53)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    termios mode = original;
    cfsetospeed(&mode, c.speed);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &mode), 0);
    TerminfoOps ops(load_terminal_caps(slave, "vt100"), support::utf8_glyphs());
    ops.move_to(10, 40);
    EXPECT_EQ(ops.take(), c.cup);
    ops.clear_to_end_of_line();
    EXPECT_EQ(ops.take(), c.el);
    ops.clear_all();
    EXPECT_EQ(ops.take(), c.clear);
    EXPECT_EQ(ops.move_cost(10, 40), static_cast<int>(c.cup.size()));
    EXPECT_EQ(ops.clear_to_end_of_line_cost(), static_cast<int>(c.el.size()));
  }
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &original), 0);
}

// Padding per line ($<n*>) is for every row of the terminal that a clear affects; a terminal
// whose speed is not known gets no pad bytes, and its strings lose their padding all the same.
TEST_F(PtyTest, PaddingPerLineCountsTheTerminalsRows) {
  TerminalCaps caps = load_terminal_caps(slave, "vt100");
  caps.clear = "\x1b[H\x1b[J$<1*>";
  TerminfoOps ops(caps, support::utf8_glyphs());
  ops.set_size(80, 24);
  ops.clear_all();
  EXPECT_EQ(ops.take(), "\x1b[H\x1b[J" + std::string(102, '\0'));
  ops.set_size(80, 48);
  ops.clear_all();
  EXPECT_EQ(ops.take(), "\x1b[H\x1b[J" + std::string(204, '\0'));

  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  TerminfoOps unknown_speed(load_terminal_caps(null_fd, "vt100"), support::utf8_glyphs());
  close(null_fd);
  unknown_speed.move_to(10, 40);
  unknown_speed.clear_to_end_of_line();
  EXPECT_EQ(unknown_speed.take(), "\x1b[10;40H\x1b[K");
}

// The fields of two modes that a terminal keeps.
void expect_same_mode(const termios& a, const termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
  EXPECT_EQ(std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc), 0);
}

TEST_F(PtyTest, RawModeWhileRunningAndTheExactModeGivenBack) {
  Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
  const termios raw = current();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 0);

  screen::Screen screen;
  screen.set_position(5, 3);
  screen.print_text("hi", false);
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[?25l\x1b[H\x1b[2J\x1b[5;3Hhi");

  terminal.suspend();
  expect_same_mode(current(), original);
  terminal.resume();
  EXPECT_EQ(current().c_lflag & ICANON, 0u);
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[?25l\x1b[H\x1b[2J\x1b[5;3Hhi") << "resume forgets the terminal";

  terminal.restore();
  expect_same_mode(current(), original);
  EXPECT_EQ(drain(), "\x1b[5;5H\x1b[?12l\x1b[?25h") << "cursor at the model's cursor, visible";
  terminal.restore();
  EXPECT_EQ(drain(), "");
}

// What a signal does now.
void (*disposition(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

TEST_F(PtyTest, KeyboardSignalsAreIgnoredWhileTheChildHasTheTerminal) {
  const auto int_outside = disposition(SIGINT);
  const auto quit_outside = disposition(SIGQUIT);
  Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
  const auto int_before = disposition(SIGINT);
  const auto quit_before = disposition(SIGQUIT);
  terminal.suspend();
  EXPECT_NE(current().c_lflag & ISIG, 0u) << "the keyboard sends signals again";
  EXPECT_EQ(disposition(SIGINT), SIG_IGN);
  EXPECT_EQ(disposition(SIGQUIT), SIG_IGN);
  terminal.resume();
  EXPECT_EQ(current().c_lflag & ISIG, 0u);
  EXPECT_EQ(disposition(SIGINT), int_before);
  EXPECT_EQ(disposition(SIGQUIT), quit_before);

  terminal.suspend();
  terminal.restore();
  EXPECT_EQ(disposition(SIGINT), int_outside) << "an end while suspended puts them back too";
  EXPECT_EQ(disposition(SIGQUIT), quit_outside);
}

TEST_F(PtyTest, TooSmallTerminalShowsTheNoticeUntilEnlarged) {
  Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
  screen::Screen screen;
  screen.print_text("top line", false);
  terminal.present(screen);
  drain();

  resize(60, 20);
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[?25l\x1b[H\x1b[2JTallymoor needs a terminal of at least 80x24; this one is 60x20.");
  terminal.present(screen);
  EXPECT_EQ(drain(), "") << "the notice is drawn once per size";
  screen.beep();
  terminal.present(screen);
  EXPECT_EQ(drain(), "\a") << "beeps still sound";

  resize(80, 23);
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[?25l\x1b[H\x1b[2JTallymoor needs a terminal of at least 80x24; this one is 80x23.");

  resize(80, 25);
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[?25l\x1b[H\x1b[2Jtop line") << "the whole screen again, no old beep";
  resize(100, 30);
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[?25l\x1b[H\x1b[2Jtop line") << "any resize draws everything again";
}

// A terminal of 80x24 shows rows 1 to 24, and row 25 in place of row 24 while the function-key
// line is on.
TEST_F(PtyTest, TerminalOf24RowsShowsRow25InPlaceOfRow24WhileTheKeyLineIsOn) {
  Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
  resize(80, 24);
  screen::Screen screen;
  screen.set_position(24, 1);
  screen.print_text("row 24", false);
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[?25l\x1b[H\x1b[2J\x1b[24;1Hrow 24");
  screen.toggle_function_key_line();
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[24;1H1       2       3       4       5       6       7       8       9       10");
  screen.toggle_function_key_line();
  terminal.present(screen);
  EXPECT_EQ(drain(), "\x1b[24;1Hrow 24\x1b[K");
}

// A child that takes over the terminal, draws, and waits to be killed.
pid_t start_child_on(int slave, int ready_fd) {
  const pid_t pid = fork();
  if (pid == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
    screen::Screen screen;
    screen.set_cursor(true, screen::CursorShape::half_block);
    screen.print_text("child", false);
    terminal.present(screen);
    ssize_t ignored = write(ready_fd, "r", 1);
    (void)ignored;
    for (;;) pause();
  }
  return pid;
}

TEST_F(PtyTest, KilledProgramGivesTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(strsignal(sig));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = start_child_on(slave, ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(current().c_lflag & ICANON, 0u) << "the child set raw mode";
    drain();
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "dies of the signal";
    expect_same_mode(current(), original);
    EXPECT_EQ(drain(), "\x1b[1;6H\x1b[?12l\x1b[?25h\x1b[2 q");
    close(ready[0]);
    close(ready[1]);
  }
}

// A continue takes the terminal again whatever was done to it meanwhile: the program's mode
// (the original one while a child has the terminal) and every cell drawn anew.
TEST_F(PtyTest, ContinueTakesTheTerminalAgainAndRedrawsEverything) {
  Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
  screen::Screen screen;
  screen.set_position(5, 3);
  screen.print_text("hi", false);
  terminal.present(screen);
  const std::string full = drain();
  terminal.present(screen);
  ASSERT_EQ(drain(), "");

  tcsetattr(slave, TCSANOW, &original);
  raise(SIGCONT);
  terminal.present(screen);
  EXPECT_EQ(current().c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw again";
  EXPECT_EQ(drain(), full);
  terminal.present(screen);
  EXPECT_EQ(drain(), "") << "one redraw for one continue";

  terminal.suspend();
  raise(SIGCONT);
  terminal.present(screen);
  expect_same_mode(current(), original);
  EXPECT_EQ(drain(), full) << "while a child runs";
  terminal.resume();
  EXPECT_EQ(current().c_lflag & ICANON, 0u);
}

// A program like start_child_on's in a process group of its own, as a shell starts a job: it
// draws again whenever its terminal wakes it and tells each draw.
pid_t start_job_on(int slave, int drawn_fd) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
    screen::Screen screen;
    screen.set_cursor(true, screen::CursorShape::half_block);
    screen.print_text("job", false);
    for (;;) {
      terminal.present(screen);
      ssize_t ignored = write(drawn_fd, "d", 1);
      (void)ignored;
      pollfd wake{terminal.wake_fd(), POLLIN, 0};
      poll(&wake, 1, -1);
    }
  }
  return pid;
}

TEST_F(PtyTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  int drawn[2];
  ASSERT_EQ(pipe(drawn), 0);
  const pid_t pid = start_job_on(slave, drawn[1]);
  // Kills the job when the test ends early; at the normal end it is reaped already.
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      if (waitpid(pid, nullptr, WNOHANG) != 0) return;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } reaper{pid};
  char byte = 0;
  ASSERT_EQ(read(drawn[0], &byte, 1), 1);
  const std::string full = drain();
  EXPECT_EQ(current().c_lflag & ICANON, 0u);

  kill(pid, SIGTSTP);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  EXPECT_TRUE(WIFSTOPPED(status) && WSTOPSIG(status) == SIGTSTP) << "stopped by the signal itself";
  expect_same_mode(current(), original);
  EXPECT_EQ(drain(), "\x1b[1;4H\x1b[?12l\x1b[?25h\x1b[2 q") << "the cursor given back";

  kill(pid, SIGCONT);
  ASSERT_EQ(read(drawn[0], &byte, 1), 1);
  EXPECT_EQ(current().c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw again";
  EXPECT_EQ(drain(), full) << "the whole screen again";

  kill(pid, SIGTERM);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  expect_same_mode(current(), original);
  close(drawn[0]);
  close(drawn[1]);
}

// True while `fd` is an open descriptor.
bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A terminal the Terminal owns is closed at its end, and on every way its set-up fails; one it
// was lent stays open.
TEST_F(PtyTest, OwnedTerminalIsClosedAtTheEndAndWhenItCannotBeSetUp) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const struct {
    const char* why;
    int fd;
    const char* term;
  } failures[] = {
      {"unknown terminal type", dup(slave), "no-such-terminal-type"},
      {"no terminal at all", pipe_fds[0], "xterm"},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.why);
    EXPECT_THROW(Terminal(c.fd, true, c.term, support::utf8_glyphs()), TerminalSetupError);
    EXPECT_FALSE(is_open(c.fd));
  }
  close(pipe_fds[1]);

  const int owned = dup(slave);
  { Terminal terminal(owned, true, "xterm", support::utf8_glyphs()); }
  EXPECT_FALSE(is_open(owned));
  { Terminal terminal(slave, false, "xterm", support::utf8_glyphs()); }
  EXPECT_TRUE(is_open(slave));
  expect_same_mode(current(), original);
}

// A terminal that hung up is lost: drawing, handing it to a child and taking it back go on
// without it, and the end still puts the signals back.
TEST_F(PtyTest, HungUpTerminalIsLeftAloneAndTheSignalsStillComeBack) {
  const auto int_outside = disposition(SIGINT);
  Terminal terminal(slave, false, "xterm", support::utf8_glyphs());
  screen::Screen screen;
  screen.print_text("before", false);
  terminal.present(screen);
  close(master);
  master = open("/dev/null", O_RDONLY | O_CLOEXEC);
  screen.print_text(" after", false);
  terminal.present(screen);
  terminal.suspend();
  terminal.present(screen);
  terminal.resume();
  terminal.suspend();
  terminal.restore();
  EXPECT_EQ(disposition(SIGINT), int_outside);
}

TEST_F(PtyTest, OpenDisplayPicksTheTerminal) {
  setenv("TERM", "xterm", 1);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  {
    const auto on_stdout = open_display(support::utf8_glyphs(), slave, "/nonexistent/tty");
    EXPECT_NE(dynamic_cast<Terminal*>(on_stdout.display.get()), nullptr) << "standard output is the terminal";
    EXPECT_FALSE(on_stdout.output_redirected);
  }
  {
    const auto on_tty = open_display(support::utf8_glyphs(), pipe_fds[1], ptsname(master));
    EXPECT_NE(dynamic_cast<Terminal*>(on_tty.display.get()), nullptr) << "redirected: the controlling terminal";
    EXPECT_TRUE(on_tty.output_redirected);
  }
  {
    const auto nowhere = open_display(support::utf8_glyphs(), pipe_fds[1], "/nonexistent/tty");
    EXPECT_NE(dynamic_cast<NullDisplay*>(nowhere.display.get()), nullptr) << "no terminal at all";
    EXPECT_TRUE(nowhere.output_redirected);
  }
  setenv("TERM", "no-such-terminal-type", 1);
  EXPECT_THROW(open_display(support::utf8_glyphs(), slave, "/nonexistent/tty"), TerminalSetupError);
  setenv("TERM", "xterm", 1);
  expect_same_mode(current(), original);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace
}  // namespace display
