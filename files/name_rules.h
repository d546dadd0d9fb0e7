// The rules that turn a typed file name into a complete name, before the file system sees it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A typed name made complete: "." and the ".." that have a component to undo resolved. A name
// from the root lists every directory from the host root down; any other name is relative to
// the current directory and may begin with `parent_steps` steps up out of it. Components keep
// the case they were typed in; the host mapping matches them against the disk.
struct CompleteName {
  bool from_root = false;
  std::size_t parent_steps = 0;  // leading ".." of a relative name
  std::vector<std::string> components;
};

// Applies the name rules to `typed`. Drive C: (either case) is the only drive; a leading '\' or
// '/' starts at the host root; both separate components. Raises 52 for an empty name, 68 for
// another drive letter, 64 for a name the rules refuse (a ".." above the root of a name from the
// root included; one above the root from the current directory is the host mapping's to refuse).
// Pure: touches no file system.
CompleteName complete_name(std::string_view typed);

}  // namespace files
