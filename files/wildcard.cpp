// Wildcard matching for delete_file's patterns.
#include "files/wildcard.h"

#include <cctype>

namespace files {

namespace {

// True when `a` and `b` are equal but for case.
bool same_letter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

// Greedy matching with one back-tracking point, the last '*' seen: linear in practice.
bool matches_pattern(std::string_view name, std::string_view pattern) {
  if (!name.empty() && name.front() == '.') return false;
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same_letter(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace files
