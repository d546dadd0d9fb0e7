// The complete name of a file mapped onto the host file system.
#pragma once

#include <string>
#include <string_view>

#include "files/file_system.h"
#include "files/name_rules.h"

namespace files {

// Where a complete name lies on the host. Paths are relative to the current directory ("." is
// the current directory itself) unless the name was typed from the root.
struct HostPath {
  std::string directory;   // the host path of the directory that holds the last component
  std::string leaf;        // the last component as found on disk, or in lower case when absent
  bool directory_found = false;  // every directory on the way exists and is a directory
  bool leaf_found = false;

  // The full host path of the named file.
  std::string path() const;
};

// The host path of `component` inside `directory`.
std::string join_path(const std::string& directory, std::string_view component);

// Finds `name` on the host: each component matched exactly first, then case-insensitively by a
// scan of its directory. Raises 64 for a step up out of the root.
HostPath find_host_path(const CompleteName& name, FileSystem& fs);

// Applies the name rules to `typed` and finds it on the host. Raises the name rules' errors.
HostPath resolve_typed_name(std::string_view typed, FileSystem& fs);

}  // namespace files
