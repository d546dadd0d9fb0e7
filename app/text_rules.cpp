// Upper-casing by the program's rule: ASCII letters only.
#include "app/text_rules.h"

namespace app {

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace app
