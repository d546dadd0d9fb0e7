// The rules that turn a typed file name into a complete name, before the file system sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace files {

// A typed name made complete: every directory from the host root down, "." and ".." resolved.
// Components keep the case they were typed in (or the case of the current directory's own
// names); the host mapping matches them against the disk.
struct CompleteName {
  std::vector<std::string> components;
  bool pattern = false;  // the last component holds '*' or '?'
};

// Applies the name rules to `typed` against the current directory `current_directory` (an
// absolute host path, empty when it cannot be had). Drive C: (either case) is the only drive; a
// leading '\' or '/' starts at the host root; both separate components. Raises 52 for an empty
// name, 68 for another drive letter or a relative name without a current directory, 64 for a
// name the rules refuse. Pure: touches no file system.
CompleteName complete_name(std::string_view typed, std::string_view current_directory);

}  // namespace files
