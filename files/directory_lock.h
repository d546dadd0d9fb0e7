// The merge lock: serialises the writes of running copies into one directory.
#pragma once

#include <chrono>

#include "files/descriptor.h"
#include "files/file_system.h"
#include "files/lookup.h"

namespace files {

// How long a merge waits for another copy's lock before it gives up.
inline constexpr std::chrono::milliseconds default_lock_wait{5000};

// Opens the directory of `location` for its lock and its flush and takes its advisory lock
// (flock), which lasts while the descriptor is open. Another process holding it is waited for,
// blocked in the kernel, up to `wait`; then error 70 is raised.
Descriptor lock_directory(const Location& location, std::chrono::milliseconds wait,
                          FileSystem& fs);

}  // namespace files
