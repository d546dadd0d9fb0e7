// Upper-casing by the program's rule: ASCII letters only.
#include "app/text_rules.h"

#include "runtime/ascii.h"

namespace app {

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = runtime::ascii_upper(c);
  return upper;
}

}  // namespace app
