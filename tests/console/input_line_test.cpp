// input_line on the screen model: keys in, the returned field, screen cells and cursor out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/error.h"
#include "runtime/program_end.h"
#include "support/fake_console.h"

namespace console {
namespace {

using fake::key_list;
using Rows = std::vector<std::string>;

// Keys that the scripts below mix with typed text; key_list joins strings and single keys into one
// sequence.
const keys::Key left = keys::Key::scan(keys::scan::left);
const keys::Key home = keys::Key::scan(keys::scan::home);
const keys::Key ins = keys::Key::scan(keys::scan::insert);
const keys::Key esc = keys::Key::character(27);
const keys::Key del = keys::Key::scan(keys::scan::del);
// At a pause the editor presents the screen and waits, so each pause in a script adds one entry to
// display.shown.
const keys::Key pause{};  // no key waiting for a moment

// This prompt is 59 characters long and the score prompt 36; the tests below use these lengths to
// fill a row exactly to column 80.
constexpr const char* file_prompt = "8 letters or less please. Don't write the extension .gs -->";
constexpr const char* score_prompt = "Score (or ENTER for list of scores):";
constexpr const char* name_prompt = "Actual name of the game:";

// 200 bytes that show where each one landed.
std::string long_text() {
  std::string text;
  for (int i = 0; i < 200; ++i) text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

// Gives each test one scripted console with its keys and display. Tests that go through several
// cases make a fresh console for each, so that no text, cursor position or beep count carries
// over.
class InputLine : public ::testing::Test, protected fake::ScriptedConsole {
 protected:
  // Queues `script` and runs input_line with `prompt`.
  std::string run(std::string_view prompt, const std::vector<keys::Key>& script) {
    // The script is queued whole before the call. It must end the line, or input_line throws
    // ScriptExhausted once the keys run out.
    keys.press_all(script);
    return console.input_line(prompt);
  }
  // The screen's rows now.
  Rows rows() const { return fake::rows_of(console.screen()); }
  // Checks where the cursor of `screen` stands.
  void expect_cursor(const screen::Screen& screen, int row, int col) const {
    EXPECT_EQ(screen.row(), row);
    EXPECT_EQ(screen.col(), col);
  }
};

TEST_F(InputLine, GivesTheField) {
  struct Case {
    const char* typed;
    const char* field;
  };
  // Blanks around the field are dropped unless double quotes enclose them, and the enclosing
  // quotes go too. A quote after other text is an ordinary character, so a"b" comes back
  // unchanged.
  const Case cases[] = {
      {"\r", ""}, {"  abc  \r", "abc"}, {"\"  abc  \"\r", "  abc  "}, {"\"a,b\"\r", "a,b"},
      {"a\"b\"\r", "a\"b\""},
  };
  for (const Case& c : cases) {
    fake::ScriptedConsole fresh;
    fresh.keys.type(c.typed);
    EXPECT_EQ(fresh.console.input_line("?"), c.field) << c.typed;
  }
}

TEST_F(InputLine, RedoFromStartLayout) {
  // The first answer has a comma outside quotes and the second has text after the closing quote,
  // so both are refused. Each refusal takes three rows: the line, an empty row and the message.
  // The third prompt is therefore on row 7 and the cursor ends on row 8.
  EXPECT_EQ(run("Name:", key_list({"a,b\r", "\"x\" y\r", "ok\r"})), "ok");
  const Rows expected = {"Name:a,b", "", "Redo from start", "Name:\"x\" y", "", "Redo from start",
                         "Name:ok", ""};
  const Rows all = rows();
  EXPECT_EQ(Rows(all.begin(), all.begin() + 8), expected);
  expect_cursor(console.screen(), 8, 1);
}

TEST_F(InputLine, ProgramPromptsStandAsStored) {
  for (const char* prompt : {file_prompt, score_prompt, name_prompt}) {
    fake::ScriptedConsole fresh;
    // Row 23 leaves one row below it in the 24-row window, so the line end does not scroll and the
    // prompt stays at index 22.
    fresh.console.move_cursor(23, 1);
    fresh.keys.type("x\r");
    EXPECT_EQ(fresh.console.input_line(prompt), "x");
    EXPECT_EQ(fake::rows_of(fresh.console.screen())[22], std::string(prompt) + "x");
    EXPECT_EQ(fresh.console.screen().row(), 24);
    EXPECT_EQ(fresh.console.screen().col(), 1);
  }
}

TEST_F(InputLine, TextEndingInColumn80LeavesAnEmptyRow) {
  // These 21 characters after the 59 of the prompt end exactly in column 80. The cursor has
  // already moved to row 11 when Enter comes, so the line end goes on to row 12 and row 11 stays
  // empty.
  const std::string text(80 - 59, 'z');
  console.move_cursor(10, 1);
  EXPECT_EQ(run(file_prompt, key_list({text, pause, "\r"})), text);
  const screen::Screen& waiting = display.shown.back();
  expect_cursor(waiting, 11, 1);
  EXPECT_TRUE(waiting.cursor_visible());
  EXPECT_EQ(rows()[9], file_prompt + text);
  EXPECT_EQ(rows()[10], "");
  expect_cursor(console.screen(), 12, 1);
}

TEST_F(InputLine, TextEndingInColumn80OfRow24Scrolls) {
  const std::string text(80 - 36, 'z');
  console.move_cursor(24, 1);
  EXPECT_EQ(run(score_prompt, key_list({text, pause, "\r"})), text);
  expect_cursor(display.shown.back(), 24, 1);
  // row_bytes counts rows from 1 and rows() from 0. The full row scrolls the window once, so the
  // prompt waits on row 23; Enter scrolls again and leaves it on row 22, index 21.
  EXPECT_EQ(display.shown.back().row_bytes(23).substr(0, 36), score_prompt);
  EXPECT_EQ(rows()[21], score_prompt + text);
  EXPECT_EQ(rows()[22], "");
  EXPECT_EQ(rows()[23], "");
  expect_cursor(console.screen(), 24, 1);
}

TEST_F(InputLine, PromptEndingInColumn80StartsTheLineOnTheNextRow) {
  // Printing 80 characters on row 24 scrolls once, so the typing starts at column 1 of row 24 with
  // the prompt above it. The line end scrolls a second time, which leaves the prompt on row 22 and
  // the text on row 23.
  const std::string prompt(80, '-');
  console.move_cursor(24, 1);
  EXPECT_EQ(run(prompt, key_list({pause, "ab\r"})), "ab");
  expect_cursor(display.shown.front(), 24, 1);
  EXPECT_EQ(rows()[21], prompt);
  EXPECT_EQ(rows()[22], "ab");
  expect_cursor(console.screen(), 24, 1);
}

TEST_F(InputLine, LongLinePushesThePromptUpAndStillEditsInPlace) {
  const std::string text = long_text();
  console.move_cursor(3, 1);
  console.print_text("third row", false);
  console.move_cursor(24, 1);
  // Home must find the start of the text where the scrolling has moved it, on row 22 at column 37.
  // The X overwrites the character there and the cursor stops at column 38.
  EXPECT_EQ(run(score_prompt, key_list({text, home, "X", pause, "\r"})), "X" + text.substr(1));
  // 44 bytes on the prompt's row, then 80 and 76: the window scrolled twice.
  const std::string edited = "X" + text.substr(1);
  const Rows all = rows();
  EXPECT_EQ(all[0], "third row") << "the window scrolled twice";
  EXPECT_EQ(all[21], score_prompt + edited.substr(0, 44));
  EXPECT_EQ(all[22], edited.substr(44, 80));
  EXPECT_EQ(all[23], edited.substr(124));
  expect_cursor(display.shown.back(), 22, 38);
  // Two rows of text still lie below the cursor's row, and Enter neither moves past them nor
  // scrolls.
  expect_cursor(console.screen(), 23, 1);  // the line end goes from the row of the cursor
}

TEST_F(InputLine, ShrinkingBlanksTheCellsLeft) {
  struct Case {
    const char* name;
    std::vector<keys::Key> keys;
    Rows shown;  // rows 1 and 2 while the editor waits
  };
  const std::string text(100, 'w');
  // Row 1 holds the prompt and 79 characters. In the Del case 81 characters take one row and two
  // cells, and removing the first pulls one character up and must blank the second cell of row 2.
  // For backspace the cursor stands on e, so d and c go and "abef" remains.
  const Case cases[] = {
      {"Esc", key_list({text, esc, pause}), {">", ""}},
      {"Ctrl+E", key_list({text, home, "\x05", pause}), {">", ""}},
      {"Del across a row", key_list({std::string(81, 'w'), home, del, pause}),
       {">" + std::string(79, 'w'), "w"}},
      {"backspace", key_list({"abcdef", left, left, "\x08\x08", pause}), {">abef", ""}},
  };
  for (const Case& c : cases) {
    fake::ScriptedConsole fresh;
    fresh.keys.press_all(c.keys);
    // These scripts have no Enter, so running out of keys ends the call and display.last shows the
    // editor still waiting.
    EXPECT_THROW(fresh.console.input_line(">"), fake::ScriptExhausted);
    const Rows on_screen = fake::rows_of(fresh.display.last);
    EXPECT_EQ(Rows(on_screen.begin(), on_screen.begin() + 2), c.shown) << c.name;
  }
}

TEST_F(InputLine, EnterFromAnEarlierRowEndsThatRow) {
  const std::string text(100, 'e');
  // Home puts the cursor back on row 1, and Enter returns the whole text although the cursor
  // stands at its start. The line end leads to row 2, which still holds the rest of the text.
  EXPECT_EQ(run(">", key_list({text, home, "\r"})), text);
  expect_cursor(console.screen(), 2, 1);
}

TEST_F(InputLine, InsertModeAndCursorShapes) {
  // The three pauses give the three screens checked below: after typing in overwrite mode, after
  // switching to insert mode at the start, and after the insertion. Home stops at column 3, behind
  // the two characters of the prompt.
  EXPECT_EQ(run("P:", key_list({"abc", pause, home, ins, pause, "X", pause, "\r"})), "Xabc");
  ASSERT_EQ(display.shown.size(), 3u);
  const screen::Screen& overwrite = display.shown[0];
  EXPECT_TRUE(overwrite.cursor_visible());
  EXPECT_EQ(overwrite.cursor_shape(), screen::CursorShape::underline);
  expect_cursor(overwrite, 1, 6);
  const screen::Screen& insert = display.shown[1];
  EXPECT_EQ(insert.cursor_shape(), screen::CursorShape::half_block);
  expect_cursor(insert, 1, 3);
  EXPECT_TRUE(insert.cursor_visible());
  EXPECT_EQ(display.shown[2].row_bytes(1).substr(0, 6), "P:Xabc");
  EXPECT_FALSE(console.screen().cursor_visible()) << "hidden once the editor stops waiting";
}

TEST_F(InputLine, RefusedKeysBeepIgnoredKeysDoNot) {
  // Five keys here add nothing to the field, and three of them beep. The count alone is checked,
  // not which keys caused it.
  EXPECT_EQ(run("", key_list({"ab", keys::Key::scan(keys::scan::f1), keys::Key::scan(keys::scan::up), "\x07",
                              keys::Key::unknown_character(), keys::Key::scan(keys::scan::f12), "c\r"})),
            "abc");
  EXPECT_EQ(console.screen().beeps(), 3u);
}

// Outside the editor such a key looks to the caller like no key at all, and it does not beep.
TEST_F(InputLine, PollKeyGivesACharacterWithoutAByteAsNothing) {
  keys.press(keys::Key::unknown_character()).type("x");
  EXPECT_EQ(console.poll_key(), keys::Key{});
  EXPECT_EQ(console.poll_key(), keys::Key::character('x'));
  EXPECT_EQ(console.screen().beeps(), 0u);
}

TEST_F(InputLine, TypedAheadCharactersGoInBatchesOf16) {
  struct Case {
    const char* name;
    std::vector<keys::Key> keys;
    std::string line;
    std::uint64_t beeps;
  };
  const std::string a240(240, 'a');
  const std::string a255(255, 'a');
  // A line holds 255 characters, and a batch that would pass this is refused whole with one beep.
  // After 240 characters, 16 more would make 256 and are dropped, but the seventeenth arrives
  // alone and fits. Typed ahead, 255 go in as 15 batches of 16 and one of 15, while with 256 the
  // last batch is full and is lost, leaving 240. A pause or an editing key ends a batch early.
  const Case cases[] = {
      {"256th character", key_list({a255, pause, "x\r"}), a255, 1},
      {"17 quick characters: 16 refused together, then 1",
       key_list({a240, pause, std::string(17, 'b'), "\r"}), a240 + "b", 1},
      {"a batch crossing 255 goes nowhere", key_list({std::string(250, 'a'), pause, "bbbbbb\r"}),
       std::string(250, 'a'), 1},
      {"255 typed ahead fit", key_list({a255, "\r"}), a255, 0},
      {"256 typed ahead: the last batch of 16 is refused", key_list({a255, "x\r"}), a240, 1},
      {"an editing key puts the batch in first", key_list({"ab", left, "c\r"}), "ac", 0},
  };
  for (const Case& c : cases) {
    fake::ScriptedConsole fresh;
    fresh.keys.press_all(c.keys);
    EXPECT_EQ(fresh.console.input_line(""), c.line) << c.name;
    EXPECT_EQ(fresh.console.screen().beeps(), c.beeps) << c.name;
  }
}

TEST_F(InputLine, CtrlTSwitchesTheFunctionKeyLine) {
  const keys::Key ctrl_t = keys::Key::character(20);
  console.move_cursor(5, 1);
  EXPECT_EQ(run("P:", key_list({"ab", ctrl_t, pause, ctrl_t, pause, "c\r"})), "abc");
  ASSERT_EQ(display.shown.size(), 2u);
  std::string keys_row(80, ' ');
  // Each label takes 8 columns, so key k stands at index (k - 1) * 8; key 10 has two digits and is
  // placed separately at index 72.
  for (int k = 1; k <= 9; ++k) keys_row[(k - 1) * 8] = static_cast<char>('0' + k);
  keys_row.replace(72, 2, "10");
  EXPECT_EQ(display.shown[0].row_bytes(25), keys_row);
  // The cursor stays behind "P:ab" while row 25 changes, so typing goes on where it was.
  expect_cursor(display.shown[0], 5, 5);
  EXPECT_EQ(display.shown[1].row_bytes(25), std::string(80, ' '));
  expect_cursor(display.shown[1], 5, 5);
  EXPECT_FALSE(console.screen().function_key_line());
}

TEST_F(InputLine, BreakWritesAfterTheTypedText) {
  struct Case {
    std::vector<keys::Key> keys;
    Rows shown;  // rows 1 and 2
  };
  const std::string fills_row(80 - 59, 'f');
  // The text *Break* goes after the end of the line, not at the cursor, and insert mode makes no
  // difference. The keys behind Ctrl+C are thrown away, so none is left.
  const Case cases[] = {
      {key_list({"abc", left, left, "\x03", "more"}), {"P:abc*Break*", ""}},
      {key_list({"abc", home, ins, "\x03"}), {"P:abc*Break*", ""}},
  };
  for (const Case& c : cases) {
    fake::ScriptedConsole fresh;
    fresh.keys.press_all(c.keys);
    EXPECT_THROW(fresh.console.input_line("P:"), runtime::BreakEnd);
    const Rows on_screen = fake::rows_of(fresh.console.screen());
    EXPECT_EQ(Rows(on_screen.begin(), on_screen.begin() + 2), c.shown);
    EXPECT_EQ(fresh.keys.left(), 0u);
    EXPECT_FALSE(fresh.console.screen().cursor_visible());
  }
  // Here the prompt and text fill row 1 to column 80, so *Break* starts on row 2.
  keys.press_all(key_list({fills_row, "\x03"}));
  EXPECT_THROW(console.input_line(file_prompt), runtime::BreakEnd);
  EXPECT_EQ(rows()[0], file_prompt + fills_row);
  EXPECT_EQ(rows()[1], "*Break*");
}

TEST_F(InputLine, BreakDiscardsTheTypeahead) {
  keys.press_all(key_list({"ab\x03", "cd\r"}));
  EXPECT_THROW(console.input_line(""), runtime::BreakEnd);
  // The three discarded keys are c, d and Enter.
  EXPECT_EQ(keys.discarded(), 3u);
}

class RedirectedInput : public ::testing::Test, protected fake::ScriptedConsole {
 protected:
  // False makes the scripted keys behave as redirected input instead of a keyboard, which changes
  // how line feeds, batches and the end of the input are treated.
  RedirectedInput() : ScriptedConsole(false) {}
};

TEST_F(RedirectedInput, CarriageReturnOrLineFeedEndsALineAndCrLfIsOneEnter) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A line feed is skipped only directly after a carriage return. In "ab\r\r\ncd\r" the first
  // return ends "ab", and the second ends an empty line and takes the line feed with it. In the
  // order LF CR both count, which also gives an empty line.
  const Case cases[] = {
      {"LF", "ab\ncd\n", {"ab", "cd"}},
      {"CR", "ab\rcd\r", {"ab", "cd"}},
      {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"empty lines", "\n\r\n\r\rx\n", {"", "", "", "", "x"}},
      {"LF LF", "ab\n\ncd\n", {"ab", "", "cd"}},
      {"LF CR", "ab\n\rcd\r", {"ab", "", "cd"}},
      {"CR CR LF", "ab\r\r\ncd\r", {"ab", "", "cd"}},
  };
  for (const Case& c : cases) {
    fake::ScriptedConsole fresh(false);
    fresh.keys.type(c.bytes);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.lines.size(); ++i) lines.push_back(fresh.console.input_line("?"));
    EXPECT_EQ(lines, c.lines) << c.name;
    // One more read must meet the end of the input; a line returned here would mean that a line
    // end was counted twice.
    try {
      fresh.console.input_line("?");
      ADD_FAILURE() << c.name << ": a line more";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.code(), runtime::input_past_end) << c.name;
    }
  }
}

// The same rule at the prompts that take one key (the question of the missing-file dialog, the
// end of a cycle): a line feed is Enter there too, and the one of a CR LF is no key.
TEST_F(RedirectedInput, PollKeyTakesALineFeedAsEnterUnlessItEndsACrLf) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<keys::Key> keys;  // what poll_key gives, one call each
  };
  // The line feed of a CR LF still uses up one call, which returns the empty key. A character
  // between the two breaks the pair, so in "\rx\n" the line feed is Enter again.
  const Case cases[] = {
      {"LF", "\ny", {keys::Key::character(13), keys::Key::character('y')}},
      {"CR LF", "\r\ny", {keys::Key::character(13), keys::Key{}, keys::Key::character('y')}},
      {"CR", "\ry", {keys::Key::character(13), keys::Key::character('y')}},
      {"LF LF", "\n\n", {keys::Key::character(13), keys::Key::character(13)}},
      {"LF CR LF", "\n\r\n", {keys::Key::character(13), keys::Key::character(13), keys::Key{}}},
      {"CR x LF", "\rx\n", {keys::Key::character(13), keys::Key::character('x'), keys::Key::character(13)}},
  };
  for (const Case& c : cases) {
    fake::ScriptedConsole fresh(false);
    fresh.keys.type(c.bytes);
    std::vector<keys::Key> got;
    for (std::size_t i = 0; i < c.keys.size(); ++i) got.push_back(fresh.console.poll_key());
    EXPECT_EQ(got, c.keys) << c.name;
  }
}

TEST_F(RedirectedInput, LineFeedOfACrLfSplitBetweenPromptsDoesNothing) {
  // The console must remember a carriage return from one call to the next, whichever method read
  // it. poll_key takes the first return, and input_line then skips its line feed instead of
  // returning an empty line.
  keys.type("\r\nab\n\r\nq");
  EXPECT_EQ(console.poll_key(), keys::Key::character(13));
  EXPECT_EQ(console.input_line("?"), "ab");
  EXPECT_EQ(console.poll_key(), keys::Key::character(13));
  EXPECT_EQ(console.poll_key(), keys::Key{}) << "the line feed after the carriage return";
  EXPECT_EQ(console.poll_key(), keys::Key::character('q'));
}

// On a keyboard the two keys are distinct, so the line feed after Enter is passed on as character
// 10.
TEST(KeyboardInput, LineFeedIsCtrlJ) {
  fake::ScriptedConsole typed(true);
  typed.keys.type("\r\n");
  EXPECT_EQ(typed.console.poll_key(), keys::Key::character(13));
  EXPECT_EQ(typed.console.poll_key(), keys::Key::character(10));
}

TEST_F(RedirectedInput, CharactersGoInOneAtATime) {
  struct Case {
    const char* name;
    std::size_t typed;
    std::size_t kept;
  };
  // On a keyboard the same characters typed ahead go in batches of 16 (the batch holding the
  // 256th is refused whole), so 260 of them there keep 244.
  const Case cases[] = {{"255", 255, 255}, {"256", 256, 255}, {"260", 260, 255}};
  for (const Case& c : cases) {
    fake::ScriptedConsole fresh(false);
    std::string typed;
    for (std::size_t i = 0; i < c.typed; ++i) typed += static_cast<char>('a' + i % 26);
    fresh.keys.type(typed + "\r");
    EXPECT_EQ(fresh.console.input_line("?"), typed.substr(0, c.kept)) << c.name;
    // Each character past the 255th is refused by itself with its own beep, so 260 typed give 5
    // beeps and lose just those 5.
    EXPECT_EQ(fresh.console.screen().beeps(), c.typed - c.kept) << c.name;
  }
  fake::ScriptedConsole keyboard;
  keyboard.keys.type(std::string(260, 'a') + "\r");
  EXPECT_EQ(keyboard.console.input_line("?").size(), 244u);
}

TEST_F(RedirectedInput, EndOfInputRaises62) {
  // The text has no line end, so the end of the input raises the error and "abc" is not returned
  // as a last line.
  keys.type("abc");
  try {
    console.input_line("?");
    FAIL() << "no error at the end of the input";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_EQ(e.code(), runtime::input_past_end);
  }
  // The cursor must be hidden again even when the editor is left by an exception.
  EXPECT_FALSE(console.screen().cursor_visible());
}

TEST(RedirectedOutput, PromptsRedoAndLinesGoToStandardOutput) {
  fake::StringSink out;
  fake::ScriptedConsole redirected(true, &out);
  redirected.keys.type("a,b\rok\r");
  EXPECT_EQ(redirected.console.input_line("Name:"), "ok");
  redirected.console.present();
  // The output gets the prompts, the typed lines and the refusal message, with CR LF as the line
  // end.
  EXPECT_EQ(out.text, "Name:a,b\r\n\r\nRedo from start\r\nName:ok\r\n");
  const Rows on_screen = fake::rows_of(redirected.console.screen());
  EXPECT_EQ(Rows(on_screen.begin(), on_screen.begin() + 3), (Rows{"a,b", "ok", ""}))
      << "the typed lines are shown, the prompts are not";
}

}  // namespace
}  // namespace console
