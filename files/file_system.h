// The seam between the file services and the operating system.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace files {

// The calls the file services make. Paths are host paths, relative ones taken from the current
// directory (never made absolute, so a directory of any depth works). Each call returns -1 (or a
// negative count) and sets errno on failure, exactly as the POSIX call of the same name does, so
// that a test double can make any call fail with any errno.
class FileSystem {
 public:
  virtual ~FileSystem();
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t read(int fd, void* buffer, size_t count) = 0;
  virtual ssize_t write(int fd, const void* buffer, size_t count) = 0;
  virtual int close(int fd) = 0;
  virtual int dup(int fd) = 0;
  virtual int fsync(int fd) = 0;
  virtual int fstat(int fd, struct stat* info) = 0;
  // Sets the file status flags of `fd` (fcntl F_SETFL).
  virtual int set_status_flags(int fd, int flags) = 0;
  virtual int stat(const char* path, struct stat* info) = 0;
  // stat of the name itself, a symbolic link not followed.
  virtual int lstat(const char* path, struct stat* info) = 0;
  // The target of the symbolic link `path`, whole, into `target`.
  virtual int readlink(const char* path, std::string& target) = 0;
  // Whether the process may write the file `path` (effective ids, as open would decide).
  virtual int may_write(const char* path) = 0;
  // Renames, replacing an existing `new_path` (rename(2)).
  virtual int rename(const char* old_path, const char* new_path) = 0;
  // Renames only if `new_path` does not exist (renameat2 with RENAME_NOREPLACE): EEXIST otherwise.
  virtual int rename_noreplace(const char* old_path, const char* new_path) = 0;
  virtual int unlink(const char* path) = 0;
  // Fills `names` with the entries of directory `path`, "." and ".." left out.
  virtual int list_directory(const char* path, std::vector<std::string>& names) = 0;
  virtual int flock(int fd, int operation) = 0;
  virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  // The names of the extended attributes of `fd` (flistxattr).
  virtual int list_attributes(int fd, std::vector<std::string>& names) = 0;
  // The value of the extended attribute `name` of `fd` (fgetxattr), whole.
  virtual int get_attribute(int fd, const char* name, std::string& value) = 0;
  virtual int set_attribute(int fd, const char* name, const std::string& value) = 0;
};

// The operating system's own file system.
FileSystem& posix_file_system();

}  // namespace files
