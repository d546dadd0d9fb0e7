// Wildcard matching for delete_file's patterns, through the C library's fnmatch.
#include "files/wildcard.h"

#include <fnmatch.h>

#include <string>

namespace files {

// The name rules refuse '[' and a backslash inside a component, so fnmatch sees only '*' and
// '?' as special; FNM_PERIOD keeps hidden names from matching a leading wildcard.
bool matches_pattern(std::string_view name, std::string_view pattern) {
  const std::string name_text(name);
  const std::string pattern_text(pattern);
  return fnmatch(pattern_text.c_str(), name_text.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

}  // namespace files
