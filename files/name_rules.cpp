// The name rules: drive, directory, components, characters, extension, patterns and length.
#include "files/name_rules.h"

#include <algorithm>

#include "runtime/error.h"

namespace files {

namespace {

// The longest complete name, counted as "C:\" and the path.
constexpr std::size_t max_complete_length = 129;

// Characters refused anywhere in a name, besides those below 20h.
constexpr std::string_view refused_characters = "\"+,:;<=>[]|";

// True for the two component separators, backslash and slash.
bool is_separator(char c) { return c == '\\' || c == '/'; }

// True for an ASCII letter, which may name a drive.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Refuses the name being made complete: error 64.
[[noreturn]] void refuse() { runtime::raise_error(runtime::bad_file_name); }

// Splits `path` at every separator; empty pieces are kept so that they can be refused.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || is_separator(path[i])) {
      pieces.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

// Refuses a typed component that breaks the point, character or extension rules; "." and ".."
// are not passed here.
void check_component(std::string_view component) {
  if (component.empty() || component.front() == '.') refuse();
  for (unsigned char c : component) {
    if (c < 0x20 || refused_characters.find(static_cast<char>(c)) != std::string_view::npos)
      refuse();
  }
  if (std::count(component.begin(), component.end(), '.') > 1) refuse();
}

// True when `component` holds a pattern character.
bool has_wildcard(std::string_view component) {
  return component.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

CompleteName complete_name(std::string_view typed) {
  if (typed.empty()) runtime::raise_error(runtime::bad_file_name_or_number);
  std::string_view path = typed;
  if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
    if (path[0] != 'c' && path[0] != 'C') runtime::raise_error(runtime::device_unavailable);
    path.remove_prefix(2);
  }
  CompleteName name;
  name.from_root = !path.empty() && is_separator(path.front());
  if (name.from_root) path.remove_prefix(1);

  const std::vector<std::string_view> pieces = split(path);
  for (const std::string_view piece : pieces) {
    if (piece == ".") continue;
    if (piece == "..") {
      if (!name.components.empty()) {
        name.components.pop_back();
      } else if (name.from_root) {
        refuse();
      } else {
        ++name.parent_steps;
      }
      continue;
    }
    check_component(piece);
    if (has_wildcard(piece)) refuse();
    name.components.emplace_back(piece);
  }
  if (name.components.empty()) refuse();

  std::size_t length = 3;  // "C:\"
  if (name.from_root) {
    for (const std::string& component : name.components) length += component.size() + 1;
    --length;
  } else {
    length += path.size();
  }
  if (length > max_complete_length) refuse();
  return name;
}

}  // namespace files
