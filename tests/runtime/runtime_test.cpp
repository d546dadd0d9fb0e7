// Error messages, the fatal report line, checkpoints by place, and the trap's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>

#include "runtime/error.h"
#include "runtime/fatal_report.h"
#include "runtime/program_text.h"
#include "runtime/trap.h"

namespace runtime {
namespace {

// Every code of ErrorCode.
constexpr ErrorCode error_codes[] = {
    illegal_function_call, overflow, out_of_memory, type_mismatch, out_of_string_space,
    device_timeout, device_fault, out_of_paper, bad_file_name_or_number, file_not_found,
    bad_file_mode, file_already_open, device_io_error, file_already_exists, disk_full,
    input_past_end, bad_file_name, too_many_files, device_unavailable, permission_denied,
    disk_not_ready, disk_media_error, rename_across_disks, path_file_access_error,
    path_not_found, out_of_stack_space, string_space_corrupt,
};

constexpr std::string_view unprintable = "Unprintable error";

// Each error code has a message that no other code shares; every other number is unprintable.
TEST(Messages, EveryErrorCodeHasItsOwnMessage) {
  std::map<std::string_view, int> codes_of_message;
  for (const ErrorCode code : error_codes) {
    const std::string_view text = message_text(code);
    EXPECT_NE(text, unprintable) << code;
    EXPECT_FALSE(text.empty()) << code;
    const auto [shared, added] = codes_of_message.emplace(text, code);
    EXPECT_TRUE(added) << code << " and " << shared->second << " both say " << text;
    EXPECT_EQ(RuntimeError(code).what(), text) << code;
  }
  for (int code = -1; code <= 300; ++code) {
    if (std::find(std::begin(error_codes), std::end(error_codes), code) != std::end(error_codes))
      continue;
    EXPECT_EQ(message_text(code), unprintable) << code;
  }
}

TEST(Messages, TheirWords) {
  EXPECT_EQ(message_text(5), "Illegal function call");
  EXPECT_EQ(message_text(62), "Input past end of file");
  EXPECT_EQ(message_text(75), "Path/File access error");
  EXPECT_EQ(message_text(out_of_stack_space), "Out of stack space");
}

TEST(ErrorCodes, OnlyOneTo255AreTrappable) {
  EXPECT_FALSE(is_trappable(out_of_stack_space));
  EXPECT_FALSE(is_trappable(string_space_corrupt));
  EXPECT_TRUE(is_trappable(1));
  EXPECT_TRUE(is_trappable(255));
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
