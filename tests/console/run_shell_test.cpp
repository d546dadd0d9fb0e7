// The directory listing on the console with a scripted child: the command line handed over, the
// terminal handed over and taken back on every way out, the cursor around it.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "runtime/error.h"
#include "support/fake_console.h"

namespace {

// A child that writes `output` in the pieces given, then fails as `fail` says, if it does.
class ScriptedPrograms : public shell::ProgramRunner {
 public:
  void run(std::string_view command, const Output& on_output) override {
    runs.emplace_back(command);
    for (const std::string& piece : output) on_output(piece);
    if (fail) fail();
  }

  std::vector<std::string> output;
  std::function<void()> fail;
  std::vector<std::string> runs;
};

class RunShellOnTheConsole : public ::testing::Test {
 protected:
  fake::ScriptedKeys keys;
  fake::RecordingDisplay display;
  ScriptedPrograms programs;
  console::Console console{keys, display, nullptr, &programs};
};

TEST_F(RunShellOnTheConsole, DrawsTheOutputWhileTheTerminalIsTheChilds) {
  programs.output = {"a.gs  b", ".gs\r\n"};
  console.run_shell("dir *.gs");
  ASSERT_EQ(programs.runs.size(), 1u);
  EXPECT_EQ(programs.runs[0], "dir *.gs");
  EXPECT_EQ(fake::rows_of(console.screen())[0], "a.gs  b.gs");
  EXPECT_EQ(display.suspends, 1);
  EXPECT_EQ(display.resumes, 1);
  EXPECT_FALSE(console.screen().cursor_visible()) << "hidden again after the listing";
}

TEST_F(RunShellOnTheConsole, EveryWayOutGivesTheTerminalBackAndTheCursorAsItWas) {
  const struct {
    const char* why;
    std::function<void()> fail;
    std::vector<std::string> output;
  } cases[] = {
      {"the child cannot start", [] { runtime::raise_error(runtime::illegal_function_call); }, {}},
      {"memory runs out while the child runs", [] { throw std::bad_alloc(); }, {"x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScriptedPrograms child;
    child.fail = c.fail;
    child.output = c.output;
    fake::ScriptedConsole fresh(true, nullptr, &child);
    fresh.console.screen().set_cursor(true, screen::CursorShape::half_block);
    EXPECT_ANY_THROW(fresh.console.run_shell("dir *.gs"));
    EXPECT_EQ(fresh.display.suspends, 1);
    EXPECT_EQ(fresh.display.resumes, 1);
    EXPECT_TRUE(fresh.console.screen().cursor_visible());
    EXPECT_EQ(fresh.console.screen().cursor_shape(), screen::CursorShape::half_block);
  }
}

TEST_F(RunShellOnTheConsole, RefusedUnrunWithError5) {
  fake::ScriptedConsole no_programs;
  const struct {
    console::Console* on;
    std::string command;
  } cases[] = {
      {&console, std::string(125, 'x')},  // longer than the interpreter takes
      {&no_programs.console, "dir *.gs"},  // no child program can be started here
  };
  for (const auto& c : cases) {
    try {
      c.on->run_shell(c.command);
      ADD_FAILURE() << "ran " << c.command.size() << " bytes";
    } catch (const runtime::RuntimeError& error) {
      EXPECT_EQ(error.code(), runtime::illegal_function_call);
    }
  }
  EXPECT_TRUE(programs.runs.empty());
  EXPECT_EQ(display.suspends + no_programs.display.suspends, 0);
}

}  // namespace
