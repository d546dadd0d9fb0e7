#include "numtext/parse_number.h"

#include "numtext/based_number.h"
#include "numtext/decimal_number.h"

namespace numtext {

// Skips leading blanks, tabs and line feeds, then reads an ampersand form or a decimal number.
double parse_number(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return 0;
  const std::string_view number = text.substr(start);
  return number.front() == '&' ? based_number(number) : decimal_number(number);
}

}  // namespace numtext
