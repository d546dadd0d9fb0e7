// Redirected standard output: gathered until the program waits, but never held without bound.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/fake_console.h"

namespace {

TEST(RedirectedOutput, WaitsForTheNextIdlePointButNotPastABoundedBatch) {
  fake::StringSink out;
  fake::ScriptedConsole rig(true, &out);
  rig.console.print_text("first line", true);
  EXPECT_EQ(out.text, "") << "nothing is written before the program waits";
  rig.console.present();
  EXPECT_EQ(out.text, "first line\r\n");

  // A listing that never waits, as a redirected one does: its text goes out as it grows.
  const std::string line(78, 'x');
  for (int i = 0; i < 2000; ++i) rig.console.print_text(line, true);
  EXPECT_GE(out.text.size(), 64u * 1024);
  EXPECT_LT(out.text.size(), 2000u * 80);
  rig.console.present();
  EXPECT_EQ(out.text.size(), 12u + 2000u * 80);
}

}  // namespace
