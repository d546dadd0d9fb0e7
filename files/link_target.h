// The file a name stands for when the name is a symbolic link.
#pragma once

#include "files/file_system.h"
#include "files/host_path.h"

namespace files {

// The most links followed one after another before the name counts as a loop (as the kernel's
// own limit for a path).
inline constexpr int max_link_hops = 40;

// `host` itself when it is not a symbolic link, else the file its links lead to: each link's
// target taken from the link's own directory when it is relative. A loop, or a target that
// cannot name a file (a directory path such as "x/"), raises 75.
HostPath follow_links(HostPath host, FileSystem& fs);

}  // namespace files
