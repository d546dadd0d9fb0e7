// The text of the fatal report's line: the message and where the failure arose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// Where a failing step stands: its checkpoint (0 when none precedes it), the module's name and
// the two numbers of its address.
struct FailurePlace {
  int checkpoint;
  std::string_view module;
  std::uint16_t segment;
  std::uint16_t offset;
};

// "<message> in line <checkpoint> of module <module as 8 characters> at address SSSS:OOOO";
// without "line <n> of " for a step that no checkpoint precedes.
std::string fatal_report_line(int code, const FailurePlace& place);

// The words of the reports at the program's end.
inline constexpr std::string_view hit_any_key = "Hit any key to return to system";
inline constexpr std::string_view break_word = "*Break*";
inline constexpr std::string_view initialization_error = "Error during run-time initialization";

}  // namespace runtime
