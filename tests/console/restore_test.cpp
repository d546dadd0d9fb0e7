// The console given back at the end: the function-key line erased, the screen shown last, then
// the terminal given back.
#include <gtest/gtest.h>

#include "console/console.h"
#include "support/fake_console.h"

namespace {

TEST(ConsoleRestore, ErasesTheFunctionKeyLineThenGivesTheTerminalBack) {
  for (const bool line_on : {false, true}) {
    fake::ScriptedConsole rig;
    console::Console& console = rig.console;
    const fake::RecordingDisplay& display = rig.display;
    console.print_text("kept", false);
    if (line_on) console.screen().toggle_function_key_line();
    console.restore();
    EXPECT_FALSE(console.screen().function_key_line()) << line_on;
    ASSERT_EQ(display.restores, 1);
    ASSERT_FALSE(display.shown.empty());
    EXPECT_EQ(fake::rows_of(display.last)[24], "") << "row 25 blanked before the terminal goes back";
    EXPECT_EQ(fake::rows_of(display.last)[0], "kept");
  }
}

}  // namespace
