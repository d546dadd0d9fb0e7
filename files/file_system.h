// The seam between the file channels and the operating system.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace files {

// The calls the file services make. Each returns -1 (or a negative count) and sets errno on
// failure, exactly as the POSIX call of the same name does, so that a test double can make any
// call fail with any errno.
class FileSystem {
 public:
  virtual ~FileSystem();
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t read(int fd, void* buffer, size_t count) = 0;
  virtual ssize_t write(int fd, const void* buffer, size_t count) = 0;
  virtual int close(int fd) = 0;
  virtual int fsync(int fd) = 0;
  virtual int ftruncate(int fd, off_t length) = 0;
  virtual int fstat(int fd, struct stat* info) = 0;
  virtual int stat(const char* path, struct stat* info) = 0;
  // Renames, replacing an existing `new_path` (rename(2)).
  virtual int rename(const char* old_path, const char* new_path) = 0;
  // Renames only if `new_path` does not exist (renameat2 with RENAME_NOREPLACE): EEXIST otherwise.
  virtual int rename_noreplace(const char* old_path, const char* new_path) = 0;
  virtual int unlink(const char* path) = 0;
  // Fills `names` with the entries of directory `path`, "." and ".." left out.
  virtual int list_directory(const char* path, std::vector<std::string>& names) = 0;
  virtual int flock(int fd, int operation) = 0;
  // Puts the absolute path of the process's current directory into `path`.
  virtual int getcwd(std::string& path) = 0;
};

// The operating system's own file system.
FileSystem& posix_file_system();

}  // namespace files
