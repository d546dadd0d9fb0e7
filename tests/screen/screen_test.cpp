// The screen model: writing bytes, line ends, scrolling, placement, bounds, the function-key line.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/error.h"
#include "support/fake_console.h"

namespace screen {
namespace {

// Fills row r with its own letter so that scrolling shows which rows moved.
Screen lettered_screen() {
  Screen s;
  for (int r = 1; r <= screen_rows; ++r) {
    s.set_position(r, 1);
    s.write_glyph(static_cast<std::uint8_t>('a' + r - 1));
  }
  return s;
}

std::string row(const Screen& s, int r) { return fake::rows_of(s)[r - 1]; }

TEST(ScreenText, EightyBytesWithLineEndFillOneRow) {
  Screen s;
  s.print_text(std::string(80, 'x'), true);
  EXPECT_EQ(row(s, 1), std::string(80, 'x'));
  EXPECT_EQ(row(s, 2), "");
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.col(), 1);
}

TEST(ScreenText, TextEndingInColumn80OfRow24WaitsForTheNextByte) {
  Screen s = lettered_screen();
  s.move_cursor(24, 1);
  s.print_text(std::string(80, 'z'), false);
  EXPECT_EQ(s.col(), pending_col);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(row(s, 1), "a");  // nothing scrolled yet
  s.print_text("!", false);
  EXPECT_EQ(row(s, 1), "b");
  EXPECT_EQ(row(s, 23), std::string(80, 'z'));
  EXPECT_EQ(row(s, 24), "!");
  EXPECT_EQ(row(s, 25), "y");
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(s.col(), 2);
}

struct Placement {
  int start_col;
  std::size_t length;
  int row_after;
  int col_after;
};

class ScreenPlacement : public testing::TestWithParam<Placement> {};

TEST_P(ScreenPlacement, TextThatDoesNotFitStartsANewRow) {
  const Placement p = GetParam();
  Screen s;
  s.move_cursor(5, p.start_col);
  s.print_text(std::string(p.length, 'x'), false);
  EXPECT_EQ(s.row(), p.row_after);
  EXPECT_EQ(s.col(), p.col_after);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenPlacement,
                         testing::Values(Placement{60, 21, 5, pending_col},  // fits to column 80
                                         Placement{60, 25, 6, 26},           // starts on the next row
                                         Placement{1, 100, 6, 21},           // column 1: split at 80
                                         Placement{60, 0, 5, 60}));          // empty: never moves

TEST(ScreenText, EmptyTextWithLineEnd) {
  Screen s;
  s.print_text("", true);
  EXPECT_EQ(s.row(), 2) << "at column 1 it leaves an empty row";
  s.print_text("ab", false);
  s.print_text("", true);
  EXPECT_EQ(s.row(), 3) << "elsewhere it only ends the row";
  EXPECT_EQ(row(s, 2), "ab");
}

TEST(ScreenText, LineEndAtThePendingColumnIsOneLineEnd) {
  Screen s;
  s.print_text(std::string(80, 'x'), false);
  s.line_end();
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.col(), 1);
}

TEST(ScreenScroll, LineEndOnRows24And25ScrollsTheWindowOnly) {
  for (int start : {24, 25}) {
    Screen s = lettered_screen();
    s.move_cursor(start, 1);
    s.line_end();
    EXPECT_EQ(row(s, 1), "b") << start;
    EXPECT_EQ(row(s, 23), "x") << start;
    EXPECT_EQ(row(s, 24), "") << start;
    EXPECT_EQ(row(s, 25), "y") << start;
    EXPECT_EQ(s.row(), 24) << start;
    EXPECT_EQ(s.col(), 1) << start;
    EXPECT_EQ(s.scrolls(), 1u) << start;
  }
}

TEST(ScreenScroll, OnlyScrollsAreCounted) {
  Screen s;
  s.move_cursor(23, 1);
  s.line_end();
  s.print_text("", true);
  s.write_byte('\n');
  s.scroll_up(screen_rows);
  EXPECT_EQ(s.scrolls(), 3u);
}

struct ControlCase {
  std::uint8_t byte;
  int row, col;          // cursor before
  int row_after, col_after;
};

class ScreenControlByte : public testing::TestWithParam<ControlCase> {};

TEST_P(ScreenControlByte, MovesTheCursor) {
  const ControlCase c = GetParam();
  Screen s;
  s.set_position(c.row, c.col);
  s.write_byte(c.byte);
  EXPECT_EQ(s.row(), c.row_after);
  EXPECT_EQ(s.col(), c.col_after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenControlByte,
    testing::Values(ControlCase{7, 3, 5, 3, 5}, ControlCase{9, 3, 1, 3, 9},
                    ControlCase{9, 3, 9, 3, 17}, ControlCase{9, 3, 75, 3, pending_col},
                    ControlCase{10, 3, 5, 4, 1}, ControlCase{13, 3, 5, 4, 1},
                    ControlCase{11, 7, 7, 1, 1}, ControlCase{12, 7, 7, 1, 1},
                    ControlCase{28, 3, 5, 3, 6}, ControlCase{28, 3, 80, 4, 1},
                    ControlCase{28, 24, 80, 24, 80}, ControlCase{28, 25, 80, 25, 80},
                    ControlCase{29, 3, 5, 3, 4}, ControlCase{29, 3, 1, 2, 80},
                    ControlCase{29, 1, 1, 1, 1}, ControlCase{29, 25, 1, 25, 1},
                    ControlCase{30, 3, 5, 2, 5}, ControlCase{30, 1, 5, 1, 5},
                    ControlCase{30, 25, 5, 25, 5}, ControlCase{31, 3, 5, 4, 5},
                    ControlCase{31, 24, 5, 24, 5}, ControlCase{31, 25, 5, 25, 5}));

TEST(ScreenControl, BellBeepsTabBlanksClearClears) {
  Screen s;
  s.print_text("abcdefghij", false);
  s.set_position(1, 3);
  s.write_byte(7);
  EXPECT_EQ(s.beeps(), 1u);
  s.write_byte(9);
  EXPECT_EQ(row(s, 1), "ab      ij");
  s.write_byte(12);
  EXPECT_EQ(row(s, 1), "");
}

TEST(ScreenControl, OtherControlBytesAreGlyphs) {
  Screen s;
  for (int b : {0, 1, 6, 8, 14, 27}) s.write_byte(static_cast<std::uint8_t>(b));
  EXPECT_EQ(s.cell(1, 1), 0);
  EXPECT_EQ(s.cell(1, 4), 8);
  EXPECT_EQ(s.cell(1, 6), 27);
  EXPECT_EQ(s.col(), 7);
}

TEST(ScreenCursor, CursorRowAtThePendingColumn) {
  Screen s;
  s.print_text(std::string(80, 'x'), false);
  EXPECT_EQ(s.cursor_row(), 2);
  s.move_cursor(25, 1);
  s.print_text(std::string(80, 'x'), false);
  EXPECT_EQ(s.cursor_row(), 24);
}

TEST(ScreenCursor, MoveCursorBounds) {
  Screen s;
  struct Bad {
    int row, col;
  };
  for (Bad b : {Bad{0, 1}, Bad{26, 1}, Bad{1, 0}, Bad{1, 81}}) {
    s.set_position(3, 3);
    try {
      s.move_cursor(b.row, b.col);
      ADD_FAILURE() << b.row << "," << b.col << " accepted";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(e.code(), runtime::illegal_function_call);
      EXPECT_EQ(s.row(), 3);
      EXPECT_EQ(s.col(), 3);
    }
  }
  s.move_cursor(25, 80);
  EXPECT_EQ(s.row(), 25);
  s.toggle_function_key_line();
  EXPECT_THROW(s.move_cursor(25, 1), runtime::RuntimeError);
}

TEST(ScreenFunctionKeyLine, DrawnOnRow25AndKeptByClearScreen) {
  Screen s;
  const std::string line = "1       2       3       4       5       6       7       8       9       10";
  s.set_position(4, 4);
  s.toggle_function_key_line();
  EXPECT_EQ(row(s, 25), line);
  EXPECT_EQ(s.row(), 4);
  s.clear_screen();
  EXPECT_EQ(row(s, 25), line);
  s.toggle_function_key_line();
  EXPECT_EQ(row(s, 25), "");
}

}  // namespace
}  // namespace screen
