// The command line: which argument lists answer with which text, run a command or are a usage
// error, and how an answer is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

Invocation read_args(const std::vector<const char*>& argv) {
  // The vector carries no closing null pointer as main's argv does, so the count alone bounds the
  // list. An empty vector gives a count of 0 and a pointer that may be null.
  return read_command_line(static_cast<int>(argv.size()), argv.data());
}

std::string shown(const std::vector<const char*>& argv) {
  // Brackets keep an empty argument and one with a space readable in a failure message:
  // {"tallymoor", ""} shows as [tallymoor][].
  std::string text;
  for (const char* arg : argv) text += std::string("[") + arg + "]";
  return text;
}

// Past the program's own name, the first argument that begins with '-', a lone "-" included,
// settles the outcome: "-h" before "--bogus" answers with the usage, "-x" before "--help" is a
// usage error. Plain words and an empty argument leave it a run.
TEST(CommandLine, FirstOptionDecidesArgumentsBeforeItAreIgnored) {
  using Kind = Invocation::Kind;
  struct Case {
    std::vector<const char*> argv;
    Kind kind;
    std::string_view answer;
  };
  const Case cases[] = {
      {{}, Kind::run, {}},
      {{"tallymoor"}, Kind::run, {}},
      {{"--help"}, Kind::run, {}},  // the program's own name
      {{"tallymoor", "wq", "x y"}, Kind::run, {}},
      {{"tallymoor", "--help"}, Kind::answer, usage_text},
      {{"tallymoor", "-h"}, Kind::answer, usage_text},
      {{"tallymoor", "--version"}, Kind::answer, version_text},
      {{"tallymoor", "-V"}, Kind::answer, version_text},
      {{"tallymoor", "wq", "--version"}, Kind::answer, version_text},
      {{"tallymoor", "--version", "--help"}, Kind::answer, version_text},
      {{"tallymoor", "-h", "--bogus"}, Kind::answer, usage_text},
      {{"tallymoor", "--HELP"}, Kind::usage_error, {}},
      {{"tallymoor", "-H"}, Kind::usage_error, {}},
      {{"tallymoor", "-v"}, Kind::usage_error, {}},
      {{"tallymoor", "--help=all"}, Kind::usage_error, {}},
      {{"tallymoor", "--versio"}, Kind::usage_error, {}},
      {{"tallymoor", "-"}, Kind::usage_error, {}},
      {{"tallymoor", "--"}, Kind::usage_error, {}},
      {{"tallymoor", "wq", "-x", "--help"}, Kind::usage_error, {}},
      {{"tallymoor", ""}, Kind::run, {}},
  };
  for (const Case& c : cases) {
    const Invocation invocation = read_args(c.argv);
    EXPECT_EQ(invocation.kind, c.kind) << shown(c.argv);
    EXPECT_EQ(invocation.answer, c.answer) << shown(c.argv);
  }
}

// What follows a command option is its arguments, even "-h" after "--list", while a word before
// it, such as "old", is dropped. Then the count decides: one for --list, none for --best, two for
// --create; --add is refused with one and taken with two or four.
TEST(CommandLine, CommandTakesTheArgumentsAfterItInTheNumberItNeeds) {
  using Kind = Invocation::Kind;
  struct Case {
    std::vector<const char*> argv;
    Kind kind;
    std::string_view option;
    std::vector<std::string_view> arguments;
  };
  const Case cases[] = {
      {{"tallymoor", "--list", "wq"}, Kind::command, "--list", {"wq"}},
      {{"tallymoor", "old", "--list", "wq"}, Kind::command, "--list", {"wq"}},
      {{"tallymoor", "--list", "-h"}, Kind::command, "--list", {"-h"}},
      {{"tallymoor", "--list", ""}, Kind::command, "--list", {""}},
      {{"tallymoor", "--list"}, Kind::usage_error, {}, {}},
      {{"tallymoor", "--list", "wq", "xy"}, Kind::usage_error, {}, {}},
      {{"tallymoor", "--best"}, Kind::command, "--best", {}},
      {{"tallymoor", "--best", "wq"}, Kind::usage_error, {}, {}},
      {{"tallymoor", "--add", "wq", "7000"}, Kind::command, "--add", {"wq", "7000"}},
      {{"tallymoor", "--add", "wq", "7000", "6", "5"}, Kind::command, "--add", {"wq", "7000", "6", "5"}},
      {{"tallymoor", "--add", "wq"}, Kind::usage_error, {}, {}},
      {{"tallymoor", "--create", "wq", "Wobble Quest"}, Kind::command, "--create",
       {"wq", "Wobble Quest"}},
      {{"tallymoor", "--create", "wq"}, Kind::usage_error, {}, {}},
      {{"tallymoor", "--create", "wq", "A", "B"}, Kind::usage_error, {}, {}},
      {{"tallymoor", "-l", "wq"}, Kind::usage_error, {}, {}},
  };
  for (const Case& c : cases) {
    const Invocation invocation = read_args(c.argv);
    EXPECT_EQ(invocation.kind, c.kind) << shown(c.argv);
    if (c.kind != Kind::command) continue;
    // This has to stop the test and not just record a failure: the next line reads through the
    // pointer.
    ASSERT_NE(invocation.command, nullptr) << shown(c.argv);
    EXPECT_EQ(invocation.command->option, c.option) << shown(c.argv);
    EXPECT_EQ(invocation.arguments, c.arguments) << shown(c.argv);
  }
}

TEST(CommandLine, TextsAreLinesThatFitAnEightyColumnTerminal) {
  for (std::string_view text : {usage_text, usage_line, version_text}) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::size_t start = 0;
    // The walk goes from line feed to line feed and would pass over a tail without one, hence the
    // check of the last character first. `line` leaves the line feed out, so it doesn't trip the
    // printable range.
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
      const std::string_view line = text.substr(start, end - start);
      EXPECT_LE(line.size(), 80u) << line;
      for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
    }
  }
  EXPECT_EQ(version_text.find("tallymoor "), 0u);
  EXPECT_EQ(std::count(usage_line.begin(), usage_line.end(), '\n'), 1);
  EXPECT_TRUE(usage_text.starts_with(usage_line)) << "the usage begins with the usage line";
  EXPECT_EQ(std::count(version_text.begin(), version_text.end(), '\n'), 1);
}

TEST(CommandLine, AnswerIsWrittenWhole) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The whole text is written before anything is read, so it has to fit the pipe's buffer, or this
  // call would block with no reader running.
  EXPECT_EQ(write_answer(fds[1], usage_text), 0);
  // The read loop ends when read returns 0, which a pipe gives once no write end is open; left
  // open, the loop would hang.
  close(fds[1]);
  std::string read_back;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) read_back.append(buffer, n);
  close(fds[0]);
  EXPECT_EQ(read_back, usage_text);
}

TEST(CommandLine, AnswerThatCannotBeWrittenFails) {
  // /dev/full can be opened for writing but fails each write with ENOSPC.
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(write_answer(full, version_text), 1);
  close(full);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // With the write end closed the write fails with EBADF. Had the read end been closed, it would
  // raise SIGPIPE, which by default ends the process.
  close(fds[1]);
  EXPECT_EQ(write_answer(fds[1], version_text), 1);  // a closed descriptor
  close(fds[0]);
}

}  // namespace
}  // namespace app
