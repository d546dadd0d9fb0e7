// The directory listing through real child processes: the command line, the interpreter, the
// child's output on the screen, the cursor, the terminal mode and the start failures.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/error.h"
#include "shell/child_process.h"
#include "support/fake_console.h"

namespace {

namespace fs = std::filesystem;

// Also keeps what was presented while the terminal was handed to the child.
class ShellDisplay : public fake::RecordingDisplay {
 public:
  void present(const screen::Screen& screen) override {
    RecordingDisplay::present(screen);
    if (suspended && out_of_memory_while_suspended) throw std::bad_alloc();
    if (suspended) presented_while_suspended.push_back(screen);
    if (on_present) on_present();
  }
  void suspend() override {
    RecordingDisplay::suspend();
    suspended = true;
    shown_at_suspend = last;
  }
  void resume() override {
    RecordingDisplay::resume();
    suspended = false;
  }

  bool suspended = false;
  bool out_of_memory_while_suspended = false;
  std::function<void()> on_present;
  screen::Screen shown_at_suspend;
  std::vector<screen::Screen> presented_while_suspended;
};

// Sets or unsets an environment variable for one test and puts the old value back.
class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvironmentVariable() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  void set(const std::string& value) { ::setenv(name_, value.c_str(), 1); }
  void unset() { ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A fresh directory made current for one test; the old current directory comes back after.
class TemporaryCurrentDirectory {
 public:
  TemporaryCurrentDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "run_shell_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    fs::current_path(path_);
  }
  ~TemporaryCurrentDirectory() {
    fs::current_path(previous_);
    fs::remove_all(path_);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path previous_;
  fs::path path_;
};

// Writes `text` to the file `path`.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

class RunShellTest : public ::testing::Test {
 protected:
  RunShellTest() { comspec_.unset(); }

  // The error code run_shell raised, or 0 when it raised none.
  int run_shell_error(std::string_view command) {
    try {
      console_.run_shell(command);
    } catch (const runtime::RuntimeError& error) {
      return error.code();
    }
    return 0;
  }

  TemporaryCurrentDirectory directory_;
  EnvironmentVariable comspec_{"COMSPEC"};
  fake::ScriptedKeys keys_;
  ShellDisplay display_;
  shell::PtyRunner programs_;
  console::Console console_{keys_, display_, nullptr, &programs_};
};

TEST_F(RunShellTest, OutputIsDrawnFromTheCursorWhileTheCursorShows) {
  console_.move_cursor(3, 5);
  console_.run_shell("printf 'ab\\ncd'");

  const auto rows = fake::rows_of(console_.screen());
  EXPECT_EQ(rows[2], "    ab");
  EXPECT_EQ(rows[3], "cd");
  EXPECT_EQ(console_.screen().row(), 4);
  EXPECT_EQ(console_.screen().col(), 3);
  EXPECT_FALSE(console_.screen().cursor_visible());

  EXPECT_EQ(display_.suspends, 1);
  EXPECT_EQ(display_.resumes, 1);
  EXPECT_FALSE(display_.suspended);
  EXPECT_TRUE(display_.shown_at_suspend.cursor_visible());
  EXPECT_EQ(display_.shown_at_suspend.row(), 3);
  EXPECT_EQ(display_.shown_at_suspend.col(), 5);
  EXPECT_EQ(fake::rows_of(display_.shown_at_suspend)[2], "");
  ASSERT_FALSE(display_.presented_while_suspended.empty());
  const screen::Screen& live = display_.presented_while_suspended.back();
  EXPECT_EQ(fake::rows_of(live)[3], "cd");
  EXPECT_TRUE(live.cursor_visible());
  EXPECT_EQ(live.cursor_shape(), screen::CursorShape::underline);
}

TEST_F(RunShellTest, CursorLeftOnRow25ScrollsTheWindowOnceMore) {
  console_.move_cursor(23, 1);
  console_.run_shell("printf 'one\\ntwo\\nthree'");

  const auto rows = fake::rows_of(console_.screen());
  EXPECT_EQ(rows[21], "one");
  EXPECT_EQ(rows[22], "two");
  EXPECT_EQ(rows[23], "");
  EXPECT_EQ(rows[24], "three");
  EXPECT_EQ(console_.screen().row(), 24);
  EXPECT_EQ(console_.screen().col(), 1);
}

TEST_F(RunShellTest, LongListingScrollsAll25RowsAndKeepsItsLastLines) {
  console_.clear_screen();
  console_.run_shell("seq 1 60");

  // 60 lines and a final line end leave the child on an empty row 25; the window then scrolls.
  std::vector<std::string> expected;
  for (int n = 38; n <= 60; ++n) expected.push_back(std::to_string(n));
  expected.resize(screen::screen_rows);
  EXPECT_EQ(fake::rows_of(console_.screen()), expected);
  EXPECT_EQ(console_.screen().row(), 24);
  EXPECT_EQ(console_.screen().col(), 1);
}

TEST_F(RunShellTest, CommandOf124BytesRunsAnd125IsRefusedUnrun) {
  const std::string touch = "touch marker";
  for (const std::size_t length : {124u, 125u}) {
    SCOPED_TRACE(length);
    fs::remove("marker");
    const std::string command = touch + std::string(length - touch.size(), ' ');
    const int suspends_before = display_.suspends;

    const int error = run_shell_error(command);

    const bool runs = length == 124;
    EXPECT_EQ(error, runs ? 0 : runtime::illegal_function_call);
    EXPECT_EQ(fs::exists("marker"), runs);
    EXPECT_EQ(display_.suspends - suspends_before, runs ? 1 : 0);
  }
}

TEST_F(RunShellTest, ComspecThatCannotStartRaises5AndLeavesScreenAsItWas) {
  write_file("not_executable", "#!/bin/sh\necho hi\n");
  const std::string missing = (directory_.path() / "no_such_interpreter").string();
  const std::string not_executable = (directory_.path() / "not_executable").string();
  for (const std::string& comspec : {missing, not_executable, std::string()}) {
    SCOPED_TRACE("COMSPEC=" + comspec);
    comspec_.set(comspec);
    console_.clear_screen();
    console_.print_text("before", false);
    const auto rows_before = fake::rows_of(console_.screen());
    const int suspends_before = display_.suspends;
    const int resumes_before = display_.resumes;

    EXPECT_EQ(run_shell_error("dir *.gs"), runtime::illegal_function_call);

    EXPECT_EQ(fake::rows_of(console_.screen()), rows_before);
    EXPECT_EQ(console_.screen().row(), 1);
    EXPECT_EQ(console_.screen().col(), 7);
    EXPECT_FALSE(console_.screen().cursor_visible());
    EXPECT_EQ(display_.suspends - suspends_before, 1);
    EXPECT_EQ(display_.resumes - resumes_before, 1);
  }
}

// Lack of processes is error 7: a tester process, alone under its user and held to no more
// processes (RLIMIT_NPROC, which holds root only once it is another user), cannot fork the
// interpreter.
TEST_F(RunShellTest, NoProcessLeftToStartTheInterpreterRaises7) {
  constexpr uid_t nobody = 65534;
  const pid_t tester = ::fork();
  ASSERT_GE(tester, 0);
  if (tester == 0) {
    const rlimit none{0, 0};
    if (::getuid() == 0 && ::setresuid(nobody, nobody, nobody) != 0) ::_exit(100);
    if (::setrlimit(RLIMIT_NPROC, &none) != 0) ::_exit(101);
    ::_exit(run_shell_error("true"));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(tester, &status, 0), tester);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), runtime::out_of_memory);
}

TEST_F(RunShellTest, ComspecReceivesSlashCAndTheCommandWithTheProgramsEnvironment) {
  write_file("interpreter", "#!/bin/sh\nprintf '[%s]' \"$@\" \"$PROBE\"\n");
  fs::permissions("interpreter", fs::perms::owner_all);
  EnvironmentVariable probe("PROBE");
  probe.set("inherited");
  comspec_.set((directory_.path() / "interpreter").string());

  console_.run_shell("dir *.gs");

  EXPECT_EQ(fake::rows_of(console_.screen())[0], "[/C][dir *.gs][inherited]");
}

TEST_F(RunShellTest, DefaultShellListsTheScoreFilesOfTheCurrentDirectory) {
  write_file("alpha.gs", "Alpha\n");
  write_file("beta.gs", "Beta\n");
  write_file("notes.txt", "not a score file\n");

  console_.run_shell("dir *.gs");

  std::string shown;
  for (const std::string& row : fake::rows_of(console_.screen())) shown += row + "\n";
  EXPECT_NE(shown.find("alpha.gs"), std::string::npos) << shown;
  EXPECT_NE(shown.find("beta.gs"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("notes.txt"), std::string::npos) << shown;
}

TEST_F(RunShellTest, ChildReadsTheProgramsStandardInput) {
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  ASSERT_EQ(::write(input[1], "typed\n", 6), 6);
  ::close(input[1]);
  const int saved_stdin = ::dup(STDIN_FILENO);
  ::dup2(input[0], STDIN_FILENO);
  ::close(input[0]);

  // The pseudo-terminal would be a terminal; the program's standard input here is a pipe.
  console_.run_shell("if [ -t 0 ]; then printf tty; else read line; printf '<%s>' \"$line\"; fi");

  ::dup2(saved_stdin, STDIN_FILENO);
  ::close(saved_stdin);
  EXPECT_EQ(fake::rows_of(console_.screen())[0], "<typed>");
}

// The display's wake descriptor (a resize, a continue after a stop) has the screen presented
// while the child runs, though the child writes nothing.
TEST_F(RunShellTest, WakeWhileTheChildRunsPresentsTheScreen) {
  int wake[2];
  ASSERT_EQ(::pipe2(wake, O_NONBLOCK | O_CLOEXEC), 0);
  programs_.wake_on(wake[0]);
  display_.on_present = [&] {
    if (!display_.suspended) return;
    char drained[8];
    while (::read(wake[0], drained, sizeof drained) > 0) {
    }
  };
  ASSERT_EQ(::write(wake[1], "w", 1), 1);
  console_.run_shell("sleep 0.2");
  EXPECT_EQ(display_.presented_while_suspended.size(), 1u);
  ::close(wake[0]);
  ::close(wake[1]);
}

TEST_F(RunShellTest, ChildIsEndedAndReapedWhenDrawingItsOutputFails) {
  display_.out_of_memory_while_suspended = true;
  EXPECT_THROW(console_.run_shell("echo listed; sleep 30"), std::bad_alloc);
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "no child is left, running or unreaped";
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
