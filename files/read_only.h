// The read-only rule of score files.
#pragma once

#include <sys/stat.h>

namespace files {

// True for a file whose owner-write bit is off: the DOS read-only attribute, which holds for
// root too. Such a file is never replaced.
inline bool is_read_only(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

}  // namespace files
