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

// A line of fields is its fields one after another and CR LF, fields of every length (each way
// of copying them), also where a line meets the end of the bounded batch.
TEST(RedirectedOutput, ALineOfFieldsIsItsFieldsAndALineEnd) {
  fake::StringSink out;
  fake::ScriptedConsole rig(true, &out);
  std::string expected;
  for (int round = 0; round < 200; ++round) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::string field(length, static_cast<char>('a' + length % 26));
      const std::string number = std::to_string(round) + " ";
      if (length % 2 == 0) {
        rig.console.print_texts(number, ":", field);
        expected += number + ":" + field + "\r\n";
      } else {
        rig.console.print_texts(number, ":", field, std::string_view(" <-"));
        expected += number + ":" + field + " <-\r\n";
      }
    }
  }
  rig.console.print_texts(std::string(70'000, 'y'));
  expected += std::string(70'000, 'y') + "\r\n";
  rig.console.present();
  EXPECT_EQ(out.text, expected);
}

}  // namespace
