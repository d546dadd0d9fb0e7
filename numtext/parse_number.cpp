// parse_number for the texts its inline fast path leaves.
#include "numtext/parse_number.h"

#include <optional>

#include "numtext/based_number.h"
#include "numtext/decimal_number.h"
#include "numtext/plain_number.h"

namespace numtext::detail {

// Skips leading blanks, tabs and line feeds, then reads an ampersand form, the plain shapes the
// program writes (" 12345 ", "-.5", " 1.234568E+07") on their own fast path, or any decimal
// number by the full rules.
double parse_number_otherwise(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\t' || *p == '\n')) ++p;
  if (p == end) return 0;
  const std::string_view number(p, static_cast<std::size_t>(end - p));
  if (*p == '&') return based_number(number);
  if (const std::optional<double> plain = plain_number(number)) return *plain;
  return decimal_number(number);
}

}  // namespace numtext::detail
