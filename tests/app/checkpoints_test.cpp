// The checkpoint a step stands under decides what the error handler does with a failure there:
// at the existence check it offers to create the file; from the merge on, the score prompt comes
// back. The same failure, the score file refused as it is opened for reading, at each of the
// three places of a cycle that open it.
#include <gtest/gtest.h>

#include "files/fault_file_system.h"
#include "program_fixture.h"

namespace app_test {
namespace {

constexpr std::string_view question = "No such file. Do you want to create one (Y/N):";

TEST_F(ProgramTest, WhatAFailureBringsFollowsFromItsStep) {
  const std::string before = "W (filename:wq.gs)\r\n==\r\n 800 \r\n1\r\n";
  const std::string merged = "W (filename:wq.gs)\r\n==\r\n 800 \r\n 500 \r\n1\r\n";
  const struct {
    const char* step;
    int opening;  // the file's opening for reading that fails, counted from the cycle's start
    bool dialog;
    const std::string& after;
  } cases[] = {
      {"the existence check", 1, true, before},
      {"the merge's read", 2, false, before},
      {"the listing after the merge", 3, false, merged},
  };
  for (const auto& c : cases) {
    write_file("wq.gs", before);
    files_test::FaultFileSystem fs;
    fs.fail(files_test::Call::set_status_flags, c.opening, EIO);
    keys = PacedKeys();
    display = fake::RecordingDisplay();
    keys.type(" ");
    answer("wq");
    if (c.dialog) {
      keys.type("n");  // not created: the program starts over
    } else {
      answer("500");  // the step fails: the score prompt again
      answer("");
      keys.type("q");
    }
    const int status = run(fs);
    EXPECT_EQ(appearances(question), c.dialog ? 1 : 0) << c.step;
    EXPECT_EQ(read_file("wq.gs"), c.after) << c.step;
    if (c.dialog) continue;
    // The empty answer went to a score prompt, which listed the file, and Q ended the cycle.
    EXPECT_EQ(status, 0) << c.step;
    EXPECT_EQ(screen_with("Press ENTER to continue, Q to quit")[2], " 1 : 800") << c.step;
  }
}

}  // namespace
}  // namespace app_test
