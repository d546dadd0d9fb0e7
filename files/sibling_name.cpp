// Forming the typed name of a file beside another.
#include "files/sibling_name.h"

namespace files {

std::string sibling_name(std::string_view name, std::string_view sibling) {
  std::size_t keep = name.find_last_of("\\/");
  if (keep != std::string_view::npos) {
    ++keep;
  } else {
    const bool has_drive = name.size() >= 2 && name[1] == ':';
    keep = has_drive ? 2 : 0;
  }
  std::string result(name.substr(0, keep));
  result += sibling;
  return result;
}

}  // namespace files
