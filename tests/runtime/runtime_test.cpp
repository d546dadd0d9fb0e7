// Error messages, the fatal report line, checkpoints by place, and the trap's rules.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "runtime/error.h"
#include "runtime/fatal_report.h"
#include "runtime/program_text.h"
#include "runtime/trap.h"

namespace runtime {
namespace {

TEST(MessageTable, KnownCodesAndUnprintable) {
  EXPECT_EQ(message_text(5), "Illegal function call");
  EXPECT_EQ(message_text(62), "Input past end of file");
  EXPECT_EQ(message_text(75), "Path/File access error");
  EXPECT_EQ(message_text(1), "Unprintable error");
  EXPECT_EQ(message_text(255), "Unprintable error");
  EXPECT_EQ(message_text(out_of_stack_space), "Out of stack space");
  EXPECT_FALSE(is_trappable(out_of_stack_space));
  EXPECT_TRUE(is_trappable(1));
  EXPECT_FALSE(is_trappable(0));
}

TEST(FatalReportLine, FieldsAndTheTwoBlanksBeforeAt) {
  EXPECT_EQ(fatal_report_line(76, {60, "ZEDIVE2", 0x0001, 0x00A0}),
            "Path not found in line 60 of module ZEDIVE2  at address 0001:00A0");
  EXPECT_EQ(fatal_report_line(1, {50, "ZEDIVE2", 0xBEEF, 0x0F0F}),
            "Unprintable error in line 50 of module ZEDIVE2  at address BEEF:0F0F");
}

TEST(FatalReportLine, NoCheckpointStillNamesModuleAndAddress) {
  EXPECT_EQ(fatal_report_line(5, {0, "ZEDIVE2", 1, 0x20}),
            "Illegal function call in module ZEDIVE2  at address 0001:0020");
}

TEST(ProgramText, LastCheckpointAtOrBeforeThePlace) {
  // Places 0..5; checkpoint 50 at place 2, 60 at place 4.
  constexpr std::array table{Checkpoint{50, 2}, Checkpoint{60, 4}};
  const ProgramText text(6, table);
  constexpr std::array expected{0, 0, 50, 50, 60, 60};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(text.checkpoint_of(p), expected[p]) << p;
}

TEST(ProgramText, SharedPlaceTakesTheGreaterNumber) {
  constexpr std::array table{Checkpoint{60, 1}, Checkpoint{50, 1}};
  EXPECT_EQ(ProgramText(2, table).checkpoint_of(1), 60);
}

TEST(Location, ScopeRestoresOnReturnAndKeepsThePlaceOnError) {
  Location location;
  location.set(7);
  { Location::Scope s(location, 3); EXPECT_EQ(location.current(), 3); }
  EXPECT_EQ(location.current(), 7);
  try {
    Location::Scope s(location, 3);
    throw std::runtime_error("fail");
  } catch (const std::runtime_error&) {
    EXPECT_EQ(location.current(), 3);
  }
}

TEST(Trap, TakesOnlyTrappableErrorsWhileArmedAndIdle) {
  Trap trap;
  EXPECT_FALSE(trap.take(53, 50)) << "not armed";
  trap.arm();
  EXPECT_FALSE(trap.take(out_of_stack_space, 50)) << "never trapped";
  EXPECT_TRUE(trap.take(53, 50));
  EXPECT_EQ(trap.last_error(), 53);
  EXPECT_EQ(trap.last_checkpoint(), 50);
  EXPECT_FALSE(trap.take(61, 60)) << "the handler runs";
  trap.leave_handler();
  EXPECT_EQ(trap.last_error(), 0);
  EXPECT_EQ(trap.last_checkpoint(), 50);
  EXPECT_TRUE(trap.take(61, 60)) << "trapped again after leaving";
  trap.clear();
  EXPECT_FALSE(trap.handler_running());
  EXPECT_EQ(trap.last_checkpoint(), 0);
  EXPECT_TRUE(trap.armed());
  trap.stop();
  EXPECT_FALSE(trap.take(53, 50)) << "nothing is trapped while ending";
}

}  // namespace
}  // namespace runtime
