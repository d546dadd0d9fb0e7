// Taking the merge lock of a directory.
#include "files/directory_lock.h"

#include <fcntl.h>

#include <cerrno>

#include "files/error_map.h"

namespace files {

// Reopens the directory through "." because lookups hold it with O_PATH, a kind of descriptor that
// flock and fsync refuse, then returns the new descriptor with the lock on it.
Descriptor lock_directory(const Location& location, std::chrono::milliseconds wait,
                          FileSystem& fs) {
  Descriptor directory(fs, fs.openat(location.directory.get(), ".", O_RDONLY | O_DIRECTORY, 0));
  if (!directory.valid()) raise_failure(Operation::lock, errno);
  if (fs.lock_exclusive(directory.get(), wait) != 0) raise_failure(Operation::lock, errno);
  return directory;
}

}  // namespace files
