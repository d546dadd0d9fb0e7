// The program's start, the help screen, the file prompt and the end-of-cycle prompt.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace app_test {
namespace {

// Drives the whole program through its help screen, file prompt, listing and end-of-cycle prompt,
// and checks the screens it showed. Each test queues its keys first and then calls run(), which
// gives 0 when the program ends by itself and -1 when the script runs out. The screens are looked
// up afterwards by a text they hold.
constexpr std::string_view file_prompt =
    "8 letters or less please. Don't write the extension .gs -->";

TEST_F(ProgramTest, HelpScreenThenFilePromptThenQuit) {
  keys.type("x");  // any key ends the help screen
  answer("q");
  EXPECT_EQ(run(), 0);
  const auto help = screen_with("Press any key to continue");
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help[0], "");
  EXPECT_EQ(help[1], "                           Tallymoor");
  EXPECT_EQ(help[4], "If you want this program to display in full screen, press ALT-ENTER now.");
  EXPECT_EQ(help[21], "If you want to delete a score file, you have to do it manually.");
  EXPECT_EQ(help[22], "");
  EXPECT_EQ(help[23], "Press any key to continue");
  const auto prompt = screen_with(file_prompt);
  EXPECT_EQ(prompt[0], "Name of the score file (or Q to quit,ENTER for list of files)");
  EXPECT_EQ(prompt[1], std::string(file_prompt) + "q");
  // Q clears the screen before the end, and the console is given back.
  EXPECT_EQ(fake::rows_of(display.last), std::vector<std::string>(25, ""));
  EXPECT_EQ(display.restores, 1);
}

TEST_F(ProgramTest, LongNameIsCutToEightCharacters) {
  keys.type(" ");
  answer("abcdefghij");
  keys.type("n");  // the dialog's question: restart
  // Declining the dialog goes back to the start, so the help screen needs a key again and is
  // counted twice below.
  keys.type(" ");
  answer("Q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(appearances("Press any key to continue"), 2);
  EXPECT_FALSE(screen_with("No such file. Do you want to create one (Y/N):").empty());
}

// A name that starts with q does not quit; the answer must be the single letter.
TEST_F(ProgramTest, AnswerLongerThanQIsAFileName) {
  write_file("quit.gs", "Quit game (filename:quit.gs)\r\n=====================\r\n1\r\n");
  keys.type(" ");
  answer("quit");
  answer("");   // empty score: the listing
  keys.type("q");
  EXPECT_EQ(run(), 0);
  const auto listing = screen_with("Press ENTER to continue, Q to quit");
  EXPECT_EQ(listing[0], "Quit game (filename:quit)");
  EXPECT_EQ(listing[1], "=====================");
  EXPECT_EQ(listing[22], "Press ENTER to continue, Q to quit");
}

TEST_F(ProgramTest, AnyOtherKeyAtTheEndStartsANewCycleWithoutHelp) {
  write_file("wq.gs", "Wobble Quest (filename:wq.gs)\r\n=====================\r\n 900 \r\n1\r\n");
  keys.type(" ");
  answer("wq");
  answer("");
  keys.scan(keys::scan::f1);  // an extended key is "any other key" too
  answer("wq");
  answer("");
  keys.type("\r");
  answer("q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(appearances("Press any key to continue"), 1);
  // Both listings have the same rows, but the file prompt shown between them makes them count as
  // two.
  EXPECT_EQ(appearances("Press ENTER to continue, Q to quit"), 2);
  EXPECT_EQ(program->state().score_file_name, "q") << "every variable reset by the cycle's end";
  EXPECT_EQ(program->state().line_table.size(), 0u);
}

TEST_F(ProgramTest, RedirectedInputEndsAtItsEnd) {
  // With false the keys act as redirected input, whose end finishes the program with status 0
  // instead of raising ScriptExhausted.
  keys = PacedKeys(false);
  keys.type(" ");
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(exhausted);
  EXPECT_EQ(display.restores, 1);
}

}  // namespace
}  // namespace app_test
