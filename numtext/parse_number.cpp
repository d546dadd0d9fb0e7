#include "numtext/parse_number.h"

#include <optional>

#include "numtext/based_number.h"
#include "numtext/decimal_number.h"
#include "numtext/plain_number.h"

namespace numtext {

// A score file's usual line, " 12345 ", first on the shortest road. Else skips leading blanks,
// tabs and line feeds, then reads an ampersand form, the plain shapes the
// program writes (" 12345 ", "-.5", " 1.234568E+07") on their own short road, or any decimal
// number by the full rules.
double parse_number(std::string_view text) {
  if (const std::optional<double> whole = short_whole_number(text)) return *whole;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\t' || *p == '\n')) ++p;
  if (p == end) return 0;
  const std::string_view number(p, static_cast<std::size_t>(end - p));
  if (*p == '&') return based_number(number);
  if (const std::optional<double> plain = plain_number(number)) return *plain;
  return decimal_number(number);
}

}  // namespace numtext
