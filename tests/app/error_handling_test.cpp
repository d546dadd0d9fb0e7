// The missing-file dialog, the handler's recoveries and the fatal report.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "files/fault_file_system.h"
#include "program_fixture.h"

namespace app_test {
namespace {

constexpr std::string_view question = "No such file. Do you want to create one (Y/N):";
constexpr std::string_view score_prompt = "Score (or ENTER for list of scores):";

TEST_F(ProgramTest, DialogCreatesTheFileAndTheScorePromptFollowsBelow) {
  keys.type(" ");
  answer("wq");
  keys.type("y");
  answer("Wobble Quest");
  answer("250");
  keys.type("q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(read_file("wq.gs"),
            "Wobble Quest (filename:wq.gs)\r\n=====================\r\n 250 \r\n1\r\n");
  const auto dialog = screen_with("Actual name of the game:");
  EXPECT_EQ(dialog[0], question);
  EXPECT_EQ(dialog[1], "Actual name of the game:Wobble Quest");
  EXPECT_EQ(dialog[2], std::string(score_prompt) + "250");
  const auto listing = screen_with("Press ENTER to continue, Q to quit");
  EXPECT_EQ(listing[0], "Wobble Quest (filename:wq)");
  EXPECT_EQ(listing[2], " 1 : 250  <-- score just entered");
}

// An empty name still leaves the space that divides it from the bracket, so the header starts with
// a blank. The empty score adds no entry to the file.
TEST_F(ProgramTest, EmptyGameNameGivesAHeaderOfTheNameAlone) {
  keys.type(" ");
  answer("wq");
  keys.type("Y");
  answer("");
  answer("");
  keys.type("q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(read_file("wq.gs"), " (filename:wq.gs)\r\n=====================\r\n1\r\n");
}

class DialogRefused : public ProgramTest, public testing::WithParamInterface<keys::Key> {};

// After the refusal the help screen wants its key again, and "q" as the file name then ends the
// program. The two appearances are the start and the restart.
TEST_P(DialogRefused, AnyKeyButYRestartsWithTheHelpScreen) {
  keys.type(" ");
  answer("wq");
  keys.press(GetParam());
  keys.type(" ");
  answer("q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(appearances("Press any key to continue"), 2);
  EXPECT_FALSE(exists("wq.gs"));
  EXPECT_TRUE(program->trap().armed());
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogRefused,
                         testing::Values(keys::Key::character('N'), keys::Key::character('n'),
                                         keys::Key::character('\r'),
                                         keys::Key::character(27),
                                         keys::Key::scan(keys::scan::f1)));

// The first cycle finds its file and shows no dialog, so the single appearance is the second
// cycle's.
TEST_F(ProgramTest, DialogInALaterCycleToo) {
  write_file("aa.gs", "A (filename:aa.gs)\r\n==\r\n1\r\n");
  keys.type(" ");
  answer("aa");
  answer("");
  keys.type(" ");  // next cycle
  answer("bb");
  keys.type("n");
  keys.type(" ");
  answer("q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(appearances(question), 1);
}

class ConversionError : public ProgramTest, public testing::WithParamInterface<const char*> {};

// 1E39 lies past a float's largest value, about 3.4E38, and 40000 past 32767, the largest signed
// 16-bit number. The failed score must leave the file's bytes alone, and the empty answer after it
// lists the file.
TEST_P(ConversionError, BringsTheScorePromptBackWithoutTheDialog) {
  const std::string before = "W (filename:wq.gs)\r\n==\r\n 5 \r\n1\r\n";
  write_file("wq.gs", before);
  keys.type(" ");
  answer("wq");
  answer(GetParam());
  answer("");
  keys.type("q");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(appearances(question), 0);
  EXPECT_EQ(read_file("wq.gs"), before);
  const std::string typed = std::string(score_prompt) + GetParam();
  const auto rows = screen_with(typed);
  const auto at = std::find(rows.begin(), rows.end(), typed);
  ASSERT_NE(at, rows.end());
  // The typed row could be the screen's last, and the next line reads the row below it.
  ASSERT_NE(at + 1, rows.end());
  EXPECT_EQ(*(at + 1), score_prompt) << "the prompt again on the next line";
}

INSTANTIATE_TEST_SUITE_P(Scores, ConversionError, testing::Values("1E39", "1.5%", "40000%"));

// The missing directory fails twice: opening the file brings the dialog, and creating it after "y"
// fails again, which this time is fatal and brings no second dialog.
TEST_F(ProgramTest, MissingDirectoryEndsWithTheReportForLine60) {
  keys.type(" ");
  answer("nodir/x");
  keys.type("y");
  answer("Game");
  keys.later.push_back(keys::Key::character(' '));  // the closing sequence's key
  EXPECT_EQ(run(), EXIT_FAILURE) << "the exit status after the fatal report";
  EXPECT_FALSE(exhausted);
  const auto rows = fake::rows_of(display.last);
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[3].rfind("Path not found in line 60 of module ZEDIVE2  at address ", 0), 0u)
      << rows[3];
  // The digits of the address are not compared, just its width: four, a colon and four.
  EXPECT_EQ(rows[3].size(), std::string("Path not found in line 60 of module ZEDIVE2  at address 0000:0000").size());
  EXPECT_EQ(rows[5], "Hit any key to return to system");
}

// A directory of that name makes the opening fail although the name is taken. The dialog is
// answered with "y", so the creating step has to refuse a name that exists; stat then shows the
// directory still there.
TEST_F(ProgramTest, ExistingUnreadableFileIsNeverEmptied) {
  make_directory("wq.gs");  // exists, cannot be opened as a file
  keys.type(" ");
  answer("wq");
  keys.type("y");
  answer("Game");
  keys.later.push_back(keys::Key::character(' '));
  EXPECT_EQ(run(), EXIT_FAILURE);
  const auto rows = fake::rows_of(display.last);
  EXPECT_EQ(rows[3].rfind("File already exists in line 60 of module ZEDIVE2  at address ", 0), 0u)
      << rows[3];
  struct stat info {};
  ASSERT_EQ(::stat("wq.gs", &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// No key is put in `later` here: a wait for one would run the input dry and set `exhausted`.
TEST_F(ProgramTest, ReportWaitsForAKeyOnlyWhenNothingIsRedirected) {
  redirected = true;
  keys.type(" ");
  answer("nodir/x");
  keys.type("y");
  answer("Game");
  EXPECT_EQ(run(), EXIT_FAILURE);
  EXPECT_FALSE(exhausted) << "no key is awaited";
  EXPECT_NE(sink.text.find("\r\nPath not found in line 60 of module ZEDIVE2  at address "),
            std::string::npos);
  EXPECT_EQ(sink.text.find("Hit any key"), std::string::npos);
}

// The fault hits the first write alone, so 500 is lost and 600 goes through. That 600 stands below
// 800 with no trace of 500 shows that nothing of the failed merge was carried over.
TEST_F(ProgramTest, FullDiskWhileMergingKeepsTheFileAndTheNextScoreMergesCleanly) {
  const std::string before = "W (filename:wq.gs)\r\n==\r\n 800 \r\n1\r\n";
  write_file("wq.gs", before);
  files_test::FaultFileSystem fs;
  fs.fail(files_test::Call::write, 1, ENOSPC);
  keys.type(" ");
  answer("wq");
  answer("500");  // the disk is full: the score prompt again
  answer("600");
  keys.type("q");
  EXPECT_EQ(run(fs), 0);
  EXPECT_EQ(read_file("wq.gs"), "W (filename:wq.gs)\r\n==\r\n 800 \r\n 600 \r\n1\r\n");
  EXPECT_EQ(appearances(question), 0);
}

// A file system whose reads find no memory left.
class NoMemoryFileSystem final : public files_test::FaultFileSystem {
 public:
  ssize_t read(int, void*, size_t) override { throw std::bad_alloc(); }
};

TEST_F(ProgramTest, MemoryRunningOutIsAnErrorTheHandlerTakes) {
  const std::string before = "W (filename:wq.gs)\r\n==\r\n 800 \r\n1\r\n";
  write_file("wq.gs", before);
  NoMemoryFileSystem fs;
  keys.type(" ");
  answer("wq");
  answer("500");  // the read for the merge fails: the score prompt again
  // Each read throws here, so a listing could not end the cycle either; character 3, Ctrl+C,
  // leaves from the score prompt instead.
  keys.press(keys::Key::character(3));
  keys.later.push_back(keys::Key::character(' '));
  // Two discards of typed keys come before the closing key is wanted, the break's and the closing
  // sequence's. Released at the first, the key would be thrown away by the second.
  keys.release_on_discard = 2;
  EXPECT_EQ(run(fs), 0);
  EXPECT_EQ(read_file("wq.gs"), before);
  const auto rows = fake::rows_of(display.last);
  EXPECT_EQ(rows[3], std::string(score_prompt) + "*Break*");
}

// A merge that fails, before or after "scoretmp" exists, leaves the score file as it was and no
// "scoretmp"; the score prompt comes again and an empty answer lists the file.
TEST_F(ProgramTest, AFailedMergeChangesNothingAndLeavesNoScoretmp) {
  const std::string plain = "W (filename:wq.gs)\r\n==\r\n 800 \r\n1\r\n";
  // The space behind \x1A is data and also ends the hex escape, which would otherwise take in the
  // digits 900.
  const std::string end_mark = "W (filename:wq.gs)\r\n==\r\n 800 \r\n\x1A 900 \r\n1\r\n";
  const struct {
    const char* label;
    const std::string& before;
    bool read_only;
    // A row with error 0 sets no fault, so its `count_` is not passed on; the file's mode or
    // content makes that merge fail.
    files_test::Call failing;
    int error;
  } cases[] = {
      {"read-only file", plain, true, files_test::Call::count_, 0},
      {"1Ah before scores", end_mark, false, files_test::Call::count_, 0},
      {"full disk", plain, false, files_test::Call::write, ENOSPC},
      {"failed flush", plain, false, files_test::Call::fsync, EIO},
      {"failed rename", plain, false, files_test::Call::renameat, EACCES},
  };
  for (const auto& c : cases) {
    write_file("wq.gs", c.before);
    if (c.read_only) make_read_only("wq.gs");
    files_test::FaultFileSystem fs;
    if (c.error != 0) fs.fail(c.failing, 1, c.error);
    keys = PacedKeys();
    display = fake::RecordingDisplay();
    keys.type(" ");
    answer("wq");
    answer("500");  // the merge fails: the score prompt again
    answer("");
    keys.type("q");
    EXPECT_EQ(run(fs), 0) << c.label;
    EXPECT_EQ(read_file("wq.gs"), c.before) << c.label;
    EXPECT_FALSE(exists("scoretmp")) << c.label;
    const auto rows = screen_with("Score (or ENTER for list of scores):500");
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::string& row) { return row.starts_with("Score ("); }),
              2)
        << c.label << ": the prompt again below the score";
    EXPECT_FALSE(screen_with("Press ENTER to continue, Q to quit").empty()) << c.label;
    EXPECT_EQ(appearances(" <-- score just entered"), 0) << c.label;
    // The next round writes wq.gs again, which needs the permission that the read-only row took
    // away.
    chmod("wq.gs", 0644);
  }
}

TEST_F(ProgramTest, BreakAtAPromptEndsWithTheClosingSequence) {
  keys.type(" ");
  // No ENTER follows, so the break arrives in the middle of the input and its mark stands right
  // behind the letters.
  keys.type("ab");
  keys.press(keys::Key::character(3));
  keys.later.push_back(keys::Key::character(' '));
  keys.release_on_discard = 2;  // after the break's own discard, the closing sequence's
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(exhausted);
  const auto rows = fake::rows_of(display.last);
  EXPECT_EQ(rows[1], "8 letters or less please. Don't write the extension .gs -->ab*Break*");
  EXPECT_EQ(rows[2], "Hit any key to return to system");
}

}  // namespace
}  // namespace app_test
