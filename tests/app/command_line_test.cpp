// --help and --version: which argument lists answer with which text, and how the answer is
// written.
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

std::optional<std::string_view> answer_to(const std::vector<const char*>& argv) {
  return command_line_answer(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, FirstKnownOptionDecidesOthersAreIgnored) {
  struct Case {
    std::vector<const char*> argv;
    std::optional<std::string_view> answer;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"tallymoor"}, std::nullopt},
      {{"--help"}, std::nullopt},  // the program's own name
      {{"tallymoor", "--help"}, usage_text},
      {{"tallymoor", "--version"}, version_text},
      {{"tallymoor", "wq", "--version"}, version_text},
      {{"tallymoor", "--version", "--help"}, version_text},
      {{"tallymoor", "--help", "--version"}, usage_text},
      {{"tallymoor", "-h"}, std::nullopt},
      {{"tallymoor", "--HELP"}, std::nullopt},
      {{"tallymoor", "--help=all"}, std::nullopt},
      {{"tallymoor", "--versio"}, std::nullopt},
      {{"tallymoor", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* arg : c.argv) shown += std::string("[") + arg + "]";
    EXPECT_EQ(answer_to(c.argv), c.answer) << shown;
  }
}

TEST(CommandLine, TextsAreLinesThatFitAnEightyColumnTerminal) {
  for (std::string_view text : {usage_text, version_text}) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
      const std::string_view line = text.substr(start, end - start);
      EXPECT_LE(line.size(), 80u) << line;
      for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
    }
  }
  EXPECT_EQ(version_text.find("tallymoor "), 0u);
  EXPECT_EQ(std::count(version_text.begin(), version_text.end(), '\n'), 1);
}

TEST(CommandLine, AnswerIsWrittenWhole) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_EQ(write_answer(fds[1], usage_text), 0);
  close(fds[1]);
  std::string read_back;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) read_back.append(buffer, n);
  close(fds[0]);
  EXPECT_EQ(read_back, usage_text);
}

TEST(CommandLine, AnswerThatCannotBeWrittenFails) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(write_answer(full, version_text), 1);
  close(full);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[1]);
  EXPECT_EQ(write_answer(fds[1], version_text), 1);  // a closed descriptor
  close(fds[0]);
}

}  // namespace
}  // namespace app
