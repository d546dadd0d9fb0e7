// Assembling the fatal report's line from its fields.
#include "runtime/fatal_report.h"

#include <algorithm>
#include <array>

#include "runtime/error.h"

namespace runtime {
namespace {

// Joins the message, the optional checkpoint, the padded module name and the address into one
// line; the code selects only the message, and the place supplies the rest.
constexpr std::size_t module_field = 8;

// Four upper-case hexadecimal digits.
std::string hex4(std::uint16_t value) {
  static constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string text(4, '0');
  // Filled from the right, as the lowest four bits are the last digit; 0x2F gives F, 2, 0, 0,
  // hence "002F".
  for (int i = 3; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    value = static_cast<std::uint16_t>(value >> 4);
  }
  return text;
}

}  // namespace

std::string fatal_report_line(int code, const FailurePlace& place) {
  std::string line(message_text(code));
  line += " in ";
  if (place.checkpoint != 0) {
    line += "line ";
    line += std::to_string(place.checkpoint);
    line += " of ";
  }
  line += "module ";
  std::string module(place.module);
  // The maximum keeps a name longer than 8 characters whole, which a plain resize to 8 would cut.
  module.resize(std::max(module.size(), module_field), ' ');
  line += module;
  line += " at address ";
  line += hex4(place.segment);
  line += ':';
  line += hex4(place.offset);
  return line;
}

}  // namespace runtime
