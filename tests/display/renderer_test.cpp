// The renderer's operation stream for updates of the screen model, recorded as text.
#include "display/renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace display {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every operation; a move costs 8 bytes, a glyph 1, a clear to the end of a row 3, the
// step to the next row 2.
class RecordingOps final : public TerminalOps {
 public:
  void clear_all() override { ops.push_back("clear"); }
  void move_to(int row, int col) override {
    ops.push_back("move " + std::to_string(row) + "," + std::to_string(col));
  }
  void text(std::string_view cells) override { ops.push_back("text " + std::string(cells)); }
  void next_line() override { ops.push_back("next line"); }
  void clear_to_end_of_line() override { ops.push_back("el"); }
  void show_cursor(screen::CursorShape shape) override {
    ops.push_back(shape == screen::CursorShape::underline ? "show underline" : "show half_block");
  }
  void hide_cursor() override { ops.push_back("hide"); }
  void beep() override { ops.push_back("beep"); }
  // The cost is the same for any distance, so the expected operations below follow from simple
  // sums: redrawing up to seven unchanged cells is cheaper than moving past them.
  int move_cost(int, int) const override { return 8; }
  int glyph_cost(std::uint8_t) const override { return 1; }
  // No value means that the terminal lacks the operation, and the renderer then has to manage with
  // moves and blanks. The two flags let a test take either operation away.
  std::optional<int> next_line_cost() const override {
    return can_next_line ? std::optional<int>(2) : std::nullopt;
  }
  std::optional<int> clear_to_end_of_line_cost() const override {
    return can_clear ? std::optional<int>(3) : std::nullopt;
  }

  // Empties the record as it hands it over, so the next check sees only what was sent after this
  // one.
  std::vector<std::string> take() { return std::exchange(ops, {}); }

  std::vector<std::string> ops;
  bool can_clear = true;
  bool can_next_line = true;
};

// A screen and a renderer that has drawn it once, so each test sees only its update.
class RendererTest : public ::testing::Test {
 protected:
  // The first draw sends "hide" and "clear", which are dropped here. Each test therefore starts
  // from a blank terminal with its hidden cursor at row 1, column 1, and the renderer knowing
  // both.
  RendererTest() {
    renderer.draw(screen, ops);
    ops.take();
  }
  std::vector<std::string> update() {
    renderer.draw(screen, ops);
    return ops.take();
  }

  screen::Screen screen;
  Renderer renderer;
  RecordingOps ops;
};

// The first draw of a screen: texts placed at (row, col), with or without the terminal's step
// to the next row.
struct FirstDrawCase {
  const char* what;
  std::vector<std::tuple<int, int, std::string>> texts;
  bool can_next_line;
  std::vector<std::string> expected;
};

// After a full row, the step costs 2 against 8 for a move, so it is used where the terminal has
// it. From row 1 to row 3 two steps would cost only 4, yet a move is expected: the step serves the
// very next row only.
TEST(RendererFirstDraw, ClearsAndDrawsOnlyTextStepsToTheNextRowOnlyAfterAFullOne) {
  const std::string full_row(80, 'a');
  const FirstDrawCase cases[] = {
      {"a step after the full row, a move elsewhere",
       {{1, 1, full_row}, {2, 1, "hello"}, {25, 71, "0123456789"}},
       true,
       {"hide", "clear", "text " + full_row, "next line", "text hello", "move 25,71", "text 0123456789"}},
      {"a move when the terminal cannot step",
       {{1, 1, full_row}, {2, 1, "hello"}},
       false,
       {"hide", "clear", "text " + full_row, "move 2,1", "text hello"}},
      {"a move to any row but the next",
       {{1, 1, full_row}, {3, 1, "x"}},
       true,
       {"hide", "clear", "text " + full_row, "move 3,1", "text x"}},
  };
  for (const FirstDrawCase& c : cases) {
    screen::Screen screen;
    for (const auto& [row, col, text] : c.texts) {
      screen.set_position(row, col);
      screen.print_text(text, false);
    }
    Renderer renderer;
    RecordingOps ops;
    ops.can_next_line = c.can_next_line;
    renderer.draw(screen, ops);
    EXPECT_EQ(ops.take(), c.expected) << c.what;
    // The second draw compares with what the first one sent, so even "hide" must not come again.
    renderer.draw(screen, ops);
    EXPECT_THAT(ops.take(), IsEmpty()) << c.what << ": nothing changed since";
  }
}

TEST_F(RendererTest, OneChangedCellIsAMoveAndTheGlyph) {
  screen.set_position(10, 40);
  screen.write_glyph('x');
  EXPECT_THAT(update(), ElementsAre("move 10,40", "text x"));
}

// From A to E lie three unchanged cells, which cost 3 to send again against 8 for a move, so "bcd"
// goes out with them. From column 5 to column 20 lie fourteen, which cost more than the move.
TEST_F(RendererTest, ShortGapBetweenChangesIsRedrawnInsteadOfMoved) {
  screen.set_position(3, 1);
  screen.print_text("abcdefgh", false);
  update();
  screen.set_position(3, 1);
  screen.write_glyph('A');
  screen.set_position(3, 5);
  screen.write_glyph('E');
  screen.set_position(3, 20);
  screen.write_glyph('T');
  EXPECT_THAT(update(), ElementsAre("move 3,1", "text AbcdE", "move 3,20", "text T"));
}

// The space after the question mark changes nothing on a blank row, but the visible cursor must
// end up behind it, and one blank costs 1 against 8 for a move. After that the terminal's cursor
// already stands where the next glyph goes, so no move is sent.
TEST_F(RendererTest, TypingAtTheEndOfALineSendsOnlyTheGlyphs) {
  screen.set_cursor(true);
  screen.set_position(24, 1);
  screen.print_text("Name? ", false);
  EXPECT_THAT(update(), ElementsAre("move 24,1", "text Name? ", "show underline"));
  for (char c : std::string("abc")) {
    screen.write_glyph(static_cast<std::uint8_t>(c));
    EXPECT_THAT(update(), ElementsAre(std::string("text ") + c));
  }
}

// Terminals differ in where the cursor is after a glyph in the last column, so its place cannot be
// relied on there. The 'y' in column 79 leaves it at a known place and needs no move; the 'z' in
// column 80 does.
TEST_F(RendererTest, ColumnEightyIsFollowedByAnExplicitMoveToThePendingCursor) {
  screen.set_cursor(true);
  screen.set_position(25, 79);
  update();
  screen.write_glyph('y');
  EXPECT_THAT(update(), ElementsAre("text y"));
  screen.write_glyph('z');
  ASSERT_EQ(screen.col(), screen::pending_col);
  EXPECT_THAT(update(), ElementsAre("text z", "move 25,80"));
}

// Visibility, shape and position are each compared with what was last sent. The move to 5,5 is put
// off while the cursor is hidden and is sent just before it is shown again.
TEST_F(RendererTest, CursorVisibilityAndShapeChangesAreSentOnce) {
  screen.set_cursor(true, screen::CursorShape::underline);
  EXPECT_THAT(update(), ElementsAre("show underline"));
  EXPECT_THAT(update(), IsEmpty());
  screen.set_cursor(true, screen::CursorShape::half_block);
  EXPECT_THAT(update(), ElementsAre("show half_block"));
  screen.set_cursor(false);
  EXPECT_THAT(update(), ElementsAre("hide"));
  screen.set_position(5, 5);
  EXPECT_THAT(update(), IsEmpty()) << "a hidden cursor is not moved";
  screen.set_cursor(true, screen::CursorShape::half_block);
  EXPECT_THAT(update(), ElementsAre("move 5,5", "show half_block"));
}

// Beeps are not merged: two before one draw give two operations, and the next draw does not repeat
// them.
TEST_F(RendererTest, EveryNewBeepSoundsOnce) {
  screen.beep();
  screen.beep();
  EXPECT_THAT(update(), ElementsAre("beep", "beep"));
  EXPECT_THAT(update(), IsEmpty());
}

// The 36 cells, an escape sequence and the 32 C1 bytes, must reach text() as cell values in one
// run; turning them into harmless glyphs is left to the TerminalOps behind it. No move comes first
// because the clear left the cursor at 1,1.
TEST_F(RendererTest, ControlAndC1CellsAreTextNotCommands) {
  screen.set_position(1, 1);
  std::string cells = "\x1b[2J";
  for (int b = 0x80; b <= 0x9F; ++b) cells += static_cast<char>(b);
  for (char c : cells) screen.write_glyph(static_cast<std::uint8_t>(c));
  EXPECT_THAT(update(), ElementsAre("text " + cells));
}

// Cells that were never written already look blank, so spaces printed over them count as no
// change.
TEST_F(RendererTest, NulAndSpaceDrawTheSameBlank) {
  screen.set_position(7, 1);
  screen.print_text("  ", false);
  EXPECT_THAT(update(), IsEmpty());
}

// The space in column 15 was blank before, but the blank tail begins there, so the clear starts at
// 15 and not at the first changed cell, 16. It costs 3 where the 13 changed cells would cost 13.
TEST_F(RendererTest, TailThatBecameBlankIsClearedWhenCheaper) {
  screen.set_position(6, 1);
  screen.print_text("keep this part and drop this", false);
  update();
  screen.set_position(6, 15);
  screen.print_text(std::string(14, ' '), false);
  EXPECT_THAT(update(), ElementsAre("move 6,15", "el"));

  // Without the clear, drawing starts at the first cell that differs, column 16, and sends 13
  // blanks up to column 28. The blanks that already stood between the words are sent again, being
  // cheaper than a move.
  ops.can_clear = false;
  screen.set_position(6, 1);
  screen.print_text("keep this part and drop this", false);
  update();
  screen.set_position(6, 15);
  screen.print_text(std::string(14, ' '), false);
  EXPECT_THAT(update(), ElementsAre("move 6,16", "text " + std::string(13, ' ')));
}

// One blank costs 1 and a clear 3, so a short blank tail is simply overwritten.
TEST_F(RendererTest, OneBlankedCellIsCheaperAsABlankThanAClear) {
  screen.set_position(8, 1);
  screen.print_text("ab", false);
  update();
  screen.set_position(8, 2);
  screen.write_glyph(' ');
  EXPECT_THAT(update(), ElementsAre("move 8,2", "text  "));
}

// After forget() the terminal may show anything with any cursor (a shell wrote to it while the
// program was stopped): every cell and the cursor's state are sent again, old beeps are not.
TEST_F(RendererTest, ForgetRedrawsEverythingAndResendsTheCursor) {
  struct Case {
    bool visible;
    screen::CursorShape shape;
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      {true, screen::CursorShape::underline, {"clear", "move 2,1", "text x", "show underline"}},
      {true, screen::CursorShape::half_block, {"clear", "move 2,1", "text x", "show half_block"}},
      {false, screen::CursorShape::underline, {"hide", "clear", "move 2,1", "text x"}},
  };
  screen.set_position(2, 1);
  screen.print_text("x", false);
  screen.beep();
  for (const Case& c : cases) {
    screen.set_cursor(c.visible, c.shape);
    // Sends this case's change of cursor, and in the first round the beep, before forget(). What
    // the next update sends is then due to forget() alone, and a repeated beep would show up as an
    // extra operation.
    update();
    renderer.forget();
    EXPECT_EQ(update(), c.ops) << "visible " << c.visible;
  }
}

// On a terminal of 24 rows the bottom row shows row 24, or row 25 (the function-key line) while
// that line is on; a cursor on the screen row the terminal does not show is hidden, and where
// it stands is the bottom row.
TEST(RendererOn24Rows, BottomRowShowsRow25WhileTheFunctionKeyLineIsOn) {
  // The function-key line with no texts assigned to the keys: ten numbers, each field eight
  // columns wide.
  const std::string key_line = "1       2       3       4       5       6       7       8       9       10";
  screen::Screen screen;
  Renderer renderer;
  RecordingOps ops;
  renderer.set_terminal_rows(24);
  screen.set_position(23, 1);
  screen.print_text("row 23", false);
  screen.set_position(24, 1);
  screen.print_text("row 24", false);
  screen.set_cursor(true);
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("clear", "move 23,1", "text row 23", "move 24,1", "text row 24",
                                      "show underline"));

  // The cursor stands on screen row 24, which now has no row on the terminal, so it is hidden
  // before the key line is drawn over that row. cursor_row() still has to name a row the terminal
  // has, hence 24.
  screen.toggle_function_key_line();
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("hide", "move 24,1", "text " + key_line));
  EXPECT_EQ(renderer.cursor_row(), 24);

  screen.set_position(23, 7);
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("move 23,7", "show underline"));

  // Row 24 kept its text in the screen model and comes back from there. Behind "row 24" the key
  // line left 68 columns to blank, so the clear is used, and the cursor, still visible, is moved
  // back to 23,7.
  screen.toggle_function_key_line();
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("move 24,1", "text row 24", "el", "move 23,7"));

  // The text goes into the model's row 25 but has no terminal row, so only the cursor's going out
  // of view is sent.
  screen.set_position(25, 1);
  screen.print_text("hidden", false);
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("hide")) << "row 25 is not shown while the key line is off";
}

// A change of the terminal's height draws everything again, on the rows it now shows.
TEST(RendererOn24Rows, ChangeOfHeightRedrawsEverything) {
  screen::Screen screen;
  Renderer renderer;
  RecordingOps ops;
  screen.set_position(25, 1);
  screen.print_text("bottom", false);
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("hide", "clear", "move 25,1", "text bottom"));
  // With the key line off, 24 rows have no place for row 25, so "bottom" is not drawn. The hidden
  // cursor is sent again too, since nothing the terminal showed before is relied on.
  renderer.set_terminal_rows(24);
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("hide", "clear"));
  renderer.set_terminal_rows(24);
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), IsEmpty()) << "the same height keeps what the terminal shows";
  // A taller terminal does not stretch the screen: the model's 25 rows stay at the top, and the
  // text, kept while it was out of view, returns on row 25.
  renderer.set_terminal_rows(60);
  renderer.draw(screen, ops);
  EXPECT_THAT(ops.take(), ElementsAre("hide", "clear", "move 25,1", "text bottom"));
}

}  // namespace
}  // namespace display
