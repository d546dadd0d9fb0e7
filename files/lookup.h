// Finding the file a typed name stands for, one directory at a time through open descriptors,
// following only trusted symbolic links.
#pragma once

#include <sys/stat.h>

#include <string>

#include "files/descriptor.h"
#include "files/file_system.h"
#include "files/name_rules.h"

namespace files {

// The most links followed in one lookup before the name counts as a loop (as the kernel's own
// limit for a path).
inline constexpr int max_link_hops = 40;

// A name in an open directory: where a lookup stands before its last step.
struct Location {
  Descriptor directory;  // the directory that holds the entry, open for lookups only (O_PATH)
  std::string name;      // the entry's name: typed, or the last component of a link's target
  bool any_case = false; // a typed name: an entry that differs only in case is also it
  int links_followed = 0;
};

// An entry of a directory, as found.
struct Entry {
  std::string name;  // as on disk; empty when the directory has no such entry
  struct stat info {};  // lstat of the entry (a link itself, not what it leads to)

  bool found() const { return !name.empty(); }
  bool is_link() const { return S_ISLNK(info.st_mode); }
};

// The directory of the complete name `name`, open, and its last component. Each directory on
// the way is found whatever its case and entered through the descriptor of the one before; a
// symbolic link on the way is followed only when it is trusted (trusted_link). Raises 76 when a
// directory on the way does not exist or is no directory, 64 for a step up from the root, 75 for
// a link not trusted or a loop, and the error of a failed open.
Location locate(const CompleteName& name, FileSystem& fs);

// The entry `location` names: its exact name first, then (any_case) the smallest name equal to
// it but for case.
Entry find_entry(const Location& location, FileSystem& fs);

// True when the symbolic link `link`, an entry of the directory `directory`, may be followed:
// it belongs to the user running the program or to the owner of the directory (the rule Linux
// applies in sticky world-writable directories, here applied in every directory).
bool trusted_link(int directory, const struct stat& link, FileSystem& fs);

// Where the symbolic link `link` at `location` leads: the directory of its target, found from
// the link's own directory when it is relative, and the target's last component. Raises 75 for
// a link not trusted, a loop, or a target that cannot name a file ("x/"), and 76 when a
// directory of the target does not exist.
Location follow_link(const Location& location, const Entry& link, FileSystem& fs);

// Follows the links at `location` until its entry is no link; that entry (not found when the
// last link leads nowhere). `location` is left where the entry is.
Entry find_file(Location& location, FileSystem& fs);

// `text` with its ASCII letters in lower case, the form new names are created in.
std::string lower_case(std::string_view text);

}  // namespace files
