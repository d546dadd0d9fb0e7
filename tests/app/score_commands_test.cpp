// The commands for scripts in-process on a temporary directory: their results, their failure lines and
// exit statuses, the NAME read as the file prompt reads it, and a file's bytes shown in the
// character sets of UTF-8, Latin-1 and ASCII.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script_commands.h"
#include "files/fault_file_system.h"
#include "files/temp_directory.h"
#include "display/glyph_encoding.h"
#include "screen/charset.h"
#include "support/fake_console.h"
#include "support/glyphs.h"

namespace app {
namespace {

using screen::CharacterSet;
using display::GlyphEncoding;

// Latin-1: byte b is U+00bb.
CharacterSet latin1() {
  CharacterSet::ByteTable table;
  // The index is the code point itself, so E9h stands for U+00E9.
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  return CharacterSet::single_byte(table);
}

// A score file of header `game`, the separator and `scores`, each a line with CR LF, and "1".
std::string score_file(const std::string& header, const std::vector<std::string>& scores) {
  // Scores are written as given, so callers supply the blanks around them, as in " 5 ". With no
  // scores the file still has its closing "1", which the listing does not count as an entry.
  std::string bytes = header + "\r\n=====================\r\n";
  for (const std::string& score : scores) bytes += score + "\r\n";
  return bytes + "1\r\n";
}

// Runs one command per call of run() and collects its output in two sinks. The sinks and the file
// system live as long as the test, so text from earlier calls stays until it is cleared, while the
// channels are made anew for each call.
class ScoreCommandsTest : public files_test::TempDirectoryTest {
 protected:
  // Runs the command of `argv` (after the program's name) in the locale whose set is `set` (null:
  // the C locale); the exit status.
  int run(std::vector<const char*> argv, const CharacterSet* set = nullptr,
          const GlyphEncoding& glyphs = support::utf8_glyphs()) {
    // The command line is read with the program's name in front, as main receives it, so callers
    // leave it out.
    argv.insert(argv.begin(), "tallymoor");
    const Invocation invocation = read_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(invocation.kind, Invocation::Kind::command);
    // EXPECT_EQ records a mismatch and goes on; returning here keeps the code below from using a
    // command that was not given. The -1 matches no exit status the tests expect.
    if (invocation.kind != Invocation::Kind::command) return -1;
    files::Channels channels(fs);
    CommandContext context{channels, set, glyphs, results, failures};
    return invocation.command->run(invocation.arguments, context);
  }

  // fail(call, n, error) makes the n-th such call fail with that errno, which lets a test hit one
  // step of a command.
  files_test::FaultFileSystem fs;
  fake::StringSink results;
  fake::StringSink failures;
};

TEST_F(ScoreCommandsTest, ListPrintsTheListingLinesOfEveryEntry) {
  // The lines are built a piece at a time: GCC 12 warns of a false overlap (-Wrestrict) in
  // Release on a text joined to a string literal.
  std::vector<std::string> scores;
  // Forty scores from 4000 down to 100, in the descending order a score file keeps.
  for (int i = 40; i > 0; --i) {
    scores.push_back(std::string(" ").append(std::to_string(i * 100)).append(" "));
  }
  write_file("wq.gs", score_file("Wobble Quest (filename:wq.gs)", scores));
  EXPECT_EQ(run({"--list", "wq"}), EXIT_SUCCESS);
  std::string expected = "Wobble Quest (filename:wq)\n=====================\n";
  // Entry i is worth (41 - i) * 100: entry 1 shows 4000 and entry 40 shows 100. The number and
  // colon come before the stored text, whose trailing blank stays, so " 4000 " prints as " 1 :
  // 4000 ".
  for (int i = 1; i <= 40; ++i) {
    expected.append(" ").append(std::to_string(i)).append(" : ");
    expected.append(std::to_string((41 - i) * 100)).append(" \n");
  }
  EXPECT_EQ(results.text, expected) << "no pages: all 40 entries, past the 18 of a first page";
  EXPECT_EQ(failures.text, "");
}

TEST_F(ScoreCommandsTest, ListFindsTheFileAsTheFilePromptDoes) {
  // The name on disk is in capitals while the names asked for are mostly in lower case, so a match
  // shows that case is ignored.
  write_file("WOBBLEQU.GS", score_file("Wobble (filename:wobblequ.gs)", {" 5 "}));
  write_file("x y.gs", score_file("XY (filename:x y.gs)", {" 7 "}));
  struct Case {
    const char* name;
    const char* header;  // the first line printed
  };
  const Case cases[] = {
      {"wobblequest", "Wobble (filename:wobblequ)"},  // cut to 8, found whatever its case
      {"WobbleQu", "Wobble (filename:wobblequ)"},
      {"  wobblequ  ", "Wobble (filename:wobblequ)"},  // the field's blanks dropped
      {"\"x y\"", "XY (filename:x y)"},                // quoted as at the prompt
      {"x y", "XY (filename:x y)"},
  };
  for (const Case& c : cases) {
    // The sink keeps adding text; without this the first line would stay that of the first case.
    results.text.clear();
    EXPECT_EQ(run({"--list", c.name}), EXIT_SUCCESS) << c.name << ": " << failures.text;
    EXPECT_EQ(results.text.substr(0, results.text.find('\n')), c.header) << c.name;
  }
}

TEST_F(ScoreCommandsTest, ListFailureIsOneLineNamingTheFileAndTheCause) {
  // Three characters are one too few for a first line; the empty file below fails by the same
  // rule.
  write_file("short.gs", "abc\r\n1\r\n");
  write_file("empty.gs", "");
  // A directory with a matching name is found but cannot be read as a score file, so its message
  // differs from that for a missing one.
  make_directory("dir.gs");
  struct Case {
    const char* name;
    std::string failure;
  };
  // Where the name itself cannot be used, the message quotes it as typed. Once it has become a
  // file name, the message shows it with .gs added.
  const Case cases[] = {
      {"nofile", "tallymoor: nofile.gs: no such score file\n"},
      {"dir", "tallymoor: dir.gs: permission denied, or not a regular file\n"},
      {"short",
       "tallymoor: short.gs: not a score file (its first line is shorter than 4 characters)\n"},
      {"empty",
       "tallymoor: empty.gs: not a score file (its first line is shorter than 4 characters)\n"},
      {"nodir/x", "tallymoor: nodir/x.gs: no such directory\n"},
      {"d:wq", "tallymoor: d:wq.gs: no such drive (the one drive is C:)\n"},
      {"a,b",
       "tallymoor: \"a,b\": not one name (a comma outside double quotes, or text after the "
       "closing one)\n"},
      {"", "tallymoor: \"\": no file name\n"},
      {"   ", "tallymoor: \"   \": no file name\n"},
  };
  for (const Case& c : cases) {
    results.text.clear();
    failures.text.clear();
    EXPECT_EQ(run({"--list", c.name}), EXIT_FAILURE) << c.name;
    EXPECT_EQ(failures.text, c.failure) << c.name;
    EXPECT_EQ(results.text, "") << c.name;
  }
}

TEST_F(ScoreCommandsTest, ListOfAFileThatCannotBeOpenedSaysPermissionDenied) {
  write_file("wq.gs", score_file("Wobble Quest (filename:wq.gs)", {" 5 "}));
  // The cause is worded as for a directory of that name, since one message covers both.
  fs.fail(files_test::Call::openat, 2, EACCES);  // the current directory, then the file
  EXPECT_EQ(run({"--list", "wq"}), EXIT_FAILURE);
  EXPECT_EQ(failures.text, "tallymoor: wq.gs: permission denied, or not a regular file\n");
}

// A file's bytes as the screen shows them: from 80h up, and control bytes, as their code page
// 437 glyphs in the locale's set, '?' where it has none; the NAME read in that set.
TEST_F(ScoreCommandsTest, ListShowsTheFileInTheLocalesCharacterSet) {
  // 82h is é, B0h a light shade, 01h a smiley, 1Bh a left arrow.
  write_file("caf\x82.gs", score_file("Caf\x82 \xB0\x01\x1B[2J (filename:caf\x82.gs)", {" 5 "}));
  // The character sets and the encoding are named locals because the cases below hold pointers and
  // references to them.
  const CharacterSet utf8 = CharacterSet::utf8();
  const CharacterSet latin = latin1();
  const GlyphEncoding latin_glyphs(latin);
  // `set` decodes the NAME and `glyphs` encodes the output, and the two are passed separately. In
  // Latin-1, E9h is read as é, becomes byte 82h to find the file, and is printed as E9h again. In
  // the C locale byte 82h finds the file as it is, but prints as '?'.
  struct Case {
    const char* locale;
    const char* name;
    const CharacterSet* set;
    const GlyphEncoding& glyphs;
    std::string header;
  };
  // The escape byte 1Bh comes out as an arrow or '?', so the "[2J" after it is plain text and
  // cannot clear a terminal.
  const Case cases[] = {
      {"UTF-8", "caf\xC3\xA9", &utf8, support::utf8_glyphs(),
       "Caf\xC3\xA9 \xE2\x96\x91\xE2\x98\xBA\xE2\x86\x90[2J (filename:caf\xC3\xA9)"},
      {"Latin-1", "caf\xE9", &latin, latin_glyphs, "Caf\xE9 ???[2J (filename:caf\xE9)"},
      {"C", "caf\x82", nullptr, support::ascii_glyphs(), "Caf? ???[2J (filename:caf?)"},
  };
  for (const Case& c : cases) {
    results.text.clear();
    EXPECT_EQ(run({"--list", c.name}, c.set, c.glyphs), EXIT_SUCCESS) << c.locale << failures.text;
    EXPECT_EQ(results.text, c.header + "\n=====================\n 1 : 5 \n") << c.locale;
  }
}

// The euro sign has no byte in code page 437, so no file name can be formed from it; the message
// quotes the NAME without .gs.
TEST_F(ScoreCommandsTest, NameWithACharacterCodePage437LacksIsRefused) {
  const CharacterSet utf8 = CharacterSet::utf8();
  EXPECT_EQ(run({"--list", "\xE2\x82\xAC"}, &utf8), EXIT_FAILURE);  // €
  EXPECT_EQ(failures.text,
            "tallymoor: \"\xE2\x82\xAC\": holds a character that code page 437 lacks\n");
}

// Rows are sorted by byte, which puts capitals before lower-case letters. The name column is as
// wide as LONGNAME.GS and the best score is right-aligned to the width of 1.234568E+08. A file
// without scores shows "-" and 0, notes.txt is left out for its extension, and a file that cannot
// be read shows the reason in place of its figures.
TEST_F(ScoreCommandsTest, BestListsEveryScoreFileInNameOrderInAlignedColumns) {
  write_file("wq.gs", score_file("Wobble Quest (filename:wq.gs)", {" 12400 ", " 9800 "}));
  write_file("ab.gs", score_file("Arcade Bash (filename:ab.gs)", {" 7 "}));
  write_file("LONGNAME.GS", score_file("Long (filename:longname.gs)", {}));
  write_file("big.gs", score_file("Big (filename:big.gs)", {" 1.234568E+08 ", " 5 ", " 4 "}));
  write_file("notes.txt", "not a score file\n");
  write_file("short.gs", "abc\r\n");
  make_directory("old.gs");
  EXPECT_EQ(run({"--best"}), EXIT_SUCCESS);
  EXPECT_EQ(results.text,
            "LONGNAME.GS             -  0  Long (filename:longname)\n"
            "ab.gs                   7  1  Arcade Bash (filename:ab)\n"
            "big.gs       1.234568E+08  3  Big (filename:big)\n"
            "old.gs       permission denied, or not a regular file\n"
            "short.gs     not a score file (its first line is shorter than 4 characters)\n"
            "wq.gs               12400  2  Wobble Quest (filename:wq)\n");
  EXPECT_EQ(failures.text, "") << "a file that cannot be read is listed, not a failure";
}

// --best takes no NAME, so the set may be null; the glyph encoding alone decides how the names and
// games print. With one short file the columns shrink to its own widths.
TEST_F(ScoreCommandsTest, BestShowsNamesAndGamesInTheLocalesCharacterSet) {
  write_file("caf\x82.gs", score_file("Caf\x82 (filename:caf\x82.gs)", {" 5 "}));
  const GlyphEncoding latin_glyphs(latin1());
  EXPECT_EQ(run({"--best"}, nullptr, latin_glyphs), EXIT_SUCCESS);
  EXPECT_EQ(results.text, "caf\xE9.gs  5  1  Caf\xE9 (filename:caf\xE9)\n");
}

// No score files is a valid result: no output and a successful exit.
TEST_F(ScoreCommandsTest, BestOfAnEmptyDirectoryPrintsNothing) {
  EXPECT_EQ(run({"--best"}), EXIT_SUCCESS);
  EXPECT_EQ(results.text, "");
}

TEST_F(ScoreCommandsTest, BestInADirectoryThatCannotBeListedFails) {
  // Without the directory there is nothing to list, so the command itself fails, unlike for a
  // single file that cannot be read.
  fs.fail(files_test::Call::list_directory, 1, EACCES);
  EXPECT_EQ(run({"--best"}), EXIT_FAILURE);
  EXPECT_EQ(failures.text, "tallymoor: .: Permission denied\n");
  EXPECT_EQ(results.text, "");
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// --add and --create: each case runs one command on a directory holding wq.gs (9000, 8000) and
// checks the exit status, standard output, standard error and the file's bytes afterwards.
TEST_F(ScoreCommandsTest, AddAndCreateTellWhetherTheScoreWasSaved) {
  // Refused commands must leave exactly these bytes, so the same string is both the starting file
  // and the expected result of most cases.
  const std::string old = score_file("Wobble Quest (filename:wq.gs)", {" 9000 ", " 8000 "});
  struct Case {
    const char* label;
    std::vector<const char*> argv;
    files_test::Call failing;  // count_: no failure
    int error;
    bool read_only;
    int status;
    std::string out;
    std::string err;
    std::string file;  // the bytes of wq.gs afterwards
  };
  // Scores are added in the order given, up to the first one refused. In the second case 123456789
  // is saved and reported, 0.5 fails, and 7000 is not tried, so the status is a failure although
  // the file changed. 1E39 is a number but is beyond single precision, whose largest value is
  // about 3.4E38. The results show the name as typed, so WQ prints as WQ.gs though the file is
  // wq.gs.
  const Case cases[] = {
      {"a score", {"--add", "WQ", "8500"}, files_test::Call::count_, 0, false, EXIT_SUCCESS,
       "WQ.gs: 8500 is number 2 of 3\n", "",
       score_file("Wobble Quest (filename:wq.gs)", {" 9000 ", " 8500 ", " 8000 "})},
      {"seven digits, then one below 1", {"--add", "wq", "123456789", "0.5", "7000"},
       files_test::Call::count_, 0, false, EXIT_FAILURE, "wq.gs: 1.234568E+08 is number 1 of 3\n",
       "tallymoor: wq.gs: scores below 1 are not kept\n",
       score_file("Wobble Quest (filename:wq.gs)", {" 1.234568E+08 ", " 9000 ", " 8000 "})},
      {"not a number", {"--add", "wq", "many"}, files_test::Call::count_, 0, false, EXIT_FAILURE,
       "", "tallymoor: wq.gs: the score is not a number\n", old},
      {"too large", {"--add", "wq", "1E39"}, files_test::Call::count_, 0, false, EXIT_FAILURE, "",
       "tallymoor: wq.gs: the score is too large\n", old},
      {"a missing file", {"--add", "nofile", "5"}, files_test::Call::count_, 0, false,
       EXIT_FAILURE, "", "tallymoor: nofile.gs: no such score file\n", old},
      {"a read-only file", {"--add", "wq", "5"}, files_test::Call::count_, 0, true, EXIT_FAILURE,
       "", "tallymoor: wq.gs: permission denied, or not a regular file\n", old},
      {"the lock held", {"--add", "wq", "5"}, files_test::Call::lock_exclusive, EWOULDBLOCK,
       false, EXIT_FAILURE, "", "tallymoor: wq.gs: another copy of tallymoor holds the lock\n",
       old},
      {"a full disk", {"--add", "wq", "5"}, files_test::Call::write, ENOSPC, false, EXIT_FAILURE,
       "", "tallymoor: wq.gs: the disk is full\n", old},
      {"over a file", {"--create", "WQ", "Other"}, files_test::Call::count_, 0, false,
       EXIT_FAILURE, "", "tallymoor: WQ.gs: a file of that name exists\n", old},
  };
  for (const Case& c : cases) {
    // Written again for each case, since the cases that save a score change the file.
    write_file("wq.gs", old);
    if (c.read_only) make_read_only("wq.gs");
    // The first call of the chosen kind fails; count_ stands for no failure and must not be passed
    // on.
    if (c.failing != files_test::Call::count_) fs.fail(c.failing, 1, c.error);
    results.text.clear();
    failures.text.clear();
    EXPECT_EQ(run(c.argv), c.status) << c.label;
    EXPECT_EQ(results.text, c.out) << c.label;
    EXPECT_EQ(failures.text, c.err) << c.label;
    EXPECT_EQ(read_file("wq.gs"), c.file) << c.label;
    // Failures are cleared so that one a case did not reach cannot hit the next case.
    fs.clear_failures();
    // The read-only case would otherwise keep write_file from restoring wq.gs on the next round.
    ASSERT_EQ(chmod("wq.gs", 0644), 0);
  }
}

TEST_F(ScoreCommandsTest, CreateMakesTheFileTheDialogMakes) {
  // The comma and the double quotes stay in the game's name, while the end mark 1Ah is dropped.
  EXPECT_EQ(run({"--create", "New", "Wobble, \"Quest\"\x1a"}), EXIT_SUCCESS) << failures.text;
  // The file on disk is in lower case, but its header keeps the name as typed, New.gs.
  EXPECT_EQ(read_file("new.gs"),
            "Wobble, \"Quest\" (filename:New.gs)\r\n=====================\r\n1\r\n");
  EXPECT_EQ(results.text + failures.text, "");
  // A creation that fails at the lock or at the write must leave no file behind, not even an empty
  // one.
  for (const auto failing : {files_test::Call::lock_exclusive, files_test::Call::write}) {
    fs.fail(failing, 1, failing == files_test::Call::write ? ENOSPC : EWOULDBLOCK);
    EXPECT_EQ(run({"--create", "other", "Game"}), EXIT_FAILURE);
    EXPECT_FALSE(exists("other.gs"));
  }
  // The sink is not cleared between the two rounds, so both lines stand here in the order of the
  // loop.
  EXPECT_EQ(failures.text,
            "tallymoor: other.gs: another copy of tallymoor holds the lock\n"
            "tallymoor: other.gs: the disk is full\n");
}

}  // namespace
}  // namespace app
