// The child's output drawn on the screen: bytes in (possibly over several reads), rows, cursor
// and beeps out.
#include "shell/teletype.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fake_console.h"

namespace {

using screen::Screen;
using shell::Teletype;

// Rows and columns count from 1. An `end_col` of 81 is a pending cursor: column 80 is filled, but
// the wrap waits for the next glyph. Splitting bytes over several `reads` tests what the teletype
// carries from one feed to the next.
struct TeletypeCase {
  const char* name;
  int start_row;
  int start_col;
  std::vector<std::string> reads;
  std::vector<std::pair<int, std::string>> rows;  // every other row stays blank
  int end_row;
  int end_col;
  std::uint64_t beeps = 0;
};

// `count` line feeds.
std::string lfs(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

// `count` copies of `c`.
std::string repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

// In the row 24 case, 24 line feeds take the cursor from row 1 to row 25, still in column 4 after
// "top", so x lands there and nothing scrolls. Tab stops are 9, 17 and so on up to 73, so a tab at
// column 75 finds none left and q opens row 2. Literals such as "\xff\x80" "a" are split because a
// hex escape takes in every hex digit after it; the string holding \x00 needs its length, or it
// would end there.
const TeletypeCase cases[] = {
    {"CrLfGoToColumnOneOfNextRow", 3, 5, {"ab\r\ncd"}, {{3, "    ab"}, {4, "cd"}}, 4, 3},
    {"LfAloneKeepsColumn", 1, 1, {"ab\ncd"}, {{1, "ab"}, {2, "  cd"}}, 2, 5},
    {"LfOnRow24GoesToRow25WithoutScroll",
     1, 1, {"top" + lfs(23) + "\nx"}, {{1, "top"}, {25, "   x"}}, 25, 5},
    {"LfOnRow25ScrollsAll25Rows",
     1, 1, {"top" + lfs(24) + "\rlast\r\nnext"}, {{24, "last"}, {25, "next"}}, 25, 5},
    {"EightyBytesThenCrLfLeaveNoEmptyRow",
     3, 1, {repeat('a', 80) + "\r\nz"}, {{3, repeat('a', 80)}, {4, "z"}}, 4, 2},
    {"EightyBytesLeaveCursorPending", 3, 1, {repeat('a', 80)}, {{3, repeat('a', 80)}}, 3, 81},
    {"WrapOnRow25ScrollsAll25Rows",
     25, 1, {repeat('a', 80) + "b"}, {{24, repeat('a', 80)}, {25, "b"}}, 25, 2},
    {"CrAtPendingColumnStaysOnRow", 2, 1, {repeat('a', 80) + "\rB"},
     {{2, "B" + repeat('a', 79)}}, 2, 2},
    {"BackSpaceOverwrites", 1, 1, {"abc\bX"}, {{1, "abX"}}, 1, 4},
    {"BackSpaceStopsAtColumnOne", 2, 1, {"\b\bq"}, {{2, "q"}}, 2, 2},
    {"BackSpaceFromPendingColumn", 1, 1, {repeat('a', 80) + "\bZ"},
     {{1, repeat('a', 78) + "Za"}}, 1, 80},
    {"TabMovesToNextStop", 1, 1, {"a\tb\tc"}, {{1, "a       b       c"}}, 1, 18},
    {"TabFromAStopGoesToTheNext", 1, 9, {"\tx"}, {{1, repeat(' ', 16) + "x"}}, 1, 18},
    {"TabDoesNotBlankWhatItPasses", 1, 1, {"xxxxxxxxxx\r\tY"}, {{1, "xxxxxxxxYx"}}, 1, 10},
    {"TabPastLastStopWrapsNextByte", 1, 75, {"\tq"}, {{2, "q"}}, 2, 2},
    {"BellBeepsWithoutMoving", 1, 1, {"a\ab\a"}, {{1, "ab"}}, 1, 3, 2},
    {"OtherControlBytesAreGlyphs", 1, 1, {std::string("\x01\x0c\x00z", 4)},
     {{1, std::string("\x01\x0c\x00z", 4)}}, 1, 5},
    {"CsiDropped", 1, 1, {"\x1b[1;31mred\x1b[0m\x1b[2J\x1b[?25l"}, {{1, "red"}}, 1, 4},
    {"CsiSplitAcrossReads", 1, 1, {"a\x1b", "[3", "1", "mb"}, {{1, "ab"}}, 1, 3},
    {"ControlByteInsideCsiActs", 1, 1, {"a\x1b[1\r2mb"}, {{1, "b"}}, 1, 2},
    {"OscEndedByBelDoesNotBeep", 1, 1, {"\x1b]0;title\x07x"}, {{1, "x"}}, 1, 2, 0},
    {"OscEndedByStSplitAcrossReads", 1, 1, {"\x1b]2;t\x1b", "\\y"}, {{1, "y"}}, 1, 2},
    {"DcsDropped", 1, 1, {"\x1bPq#0;2;0\r\n\x1b\\z"}, {{1, "z"}}, 1, 2},
    {"EscWithOneByteDropped", 1, 1, {"\x1b" "7a\x1b" "8\x1b" "=b"}, {{1, "ab"}}, 1, 3},
    {"EscWithIntermediateDropped", 1, 1, {"\x1b(Bk\x1b#8"}, {{1, "k"}}, 1, 2},
    {"EscAtEndOfReadTakesNextByte", 1, 1, {"a\x1b", "cb"}, {{1, "ab"}}, 1, 3},
    {"Utf8ToCodePage437", 1, 1, {"caf\xc3\xa9 \xe2\x94\x80\xe2\x96\x88"},
     {{1, "caf\x82 \xc4\xdb"}}, 1, 8},
    {"Utf8SplitAcrossReads", 1, 1, {"\xe2", "\x94", "\x80x"}, {{1, "\xc4x"}}, 1, 3},
    {"Utf8WithoutGlyphIsQuestionMark", 1, 1, {"\xe2\x82\xac!"}, {{1, "?!"}}, 1, 3},
    {"InvalidUtf8IsQuestionMark", 1, 1, {"\xff\x80" "a"}, {{1, "??a"}}, 1, 4},
    {"Utf8CutByAsciiIsOneQuestionMark", 1, 1, {"\xe2\x94" "A\xc3\r\n"}, {{1, "?A?"}}, 2, 1},
};

class TeletypeTest : public ::testing::TestWithParam<TeletypeCase> {};

TEST_P(TeletypeTest, DrawsOutput) {
  const TeletypeCase& c = GetParam();
  Screen screen;
  screen.set_position(c.start_row, c.start_col);
  Teletype teletype(screen);
  for (const std::string& read : c.reads) teletype.feed(read);
  // Column 81 must survive this call: the case of eighty bytes still expects a pending cursor
  // afterwards.
  teletype.finish();

  // Starts as empty strings, so a stray glyph in an unlisted row fails the comparison. rows_of()
  // strips trailing blanks, so no listed text may end in one.
  std::vector<std::string> expected(screen::screen_rows);
  for (const auto& [row, text] : c.rows) expected[static_cast<std::size_t>(row - 1)] = text;
  EXPECT_EQ(fake::rows_of(screen), expected);
  EXPECT_EQ(screen.row(), c.end_row);
  EXPECT_EQ(screen.col(), c.end_col);
  // A case that leaves out `beeps` gets 0 and so checks for silence too.
  EXPECT_EQ(screen.beeps(), c.beeps);
}

// GoogleTest needs each `name` to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Bytes, TeletypeTest, ::testing::ValuesIn(cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A character cut off by the end of the output still shows that something was there.
TEST(TeletypeEnd, UnfinishedUtf8BecomesQuestionMarkAndEscapeIsForgotten) {
  Screen screen;
  Teletype teletype(screen);
  // E2 opens a three-byte character and 94 continues it; the third byte never comes, so finish()
  // draws one question mark for both.
  teletype.feed("a\xe2\x94");
  teletype.finish();
  EXPECT_EQ(fake::rows_of(screen)[0], "a?");

  // Were this CSI still open after finish(), the m would end it and vanish; drawn as a glyph, it
  // shows that the state was reset.
  teletype.feed("\x1b[");
  teletype.finish();
  teletype.feed("m");
  EXPECT_EQ(fake::rows_of(screen)[0], "a?m");
}

}  // namespace
