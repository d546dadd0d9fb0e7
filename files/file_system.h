// The seam between the file services and the operating system.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace files {

// The calls the file services make. Names are looked up relative to an open directory (`dir`,
// or AT_FDCWD for the current one), never as a path from the current directory again once a
// directory is open, so that a co-user who moves directories or swaps links cannot redirect a
// call that follows. Each call returns -1 (or a negative count) and sets errno on failure,
// exactly as the POSIX call of the same name does, so that a test double can make any call fail
// with any errno.
// The `dir` that stands for the current directory.
inline constexpr int current_directory = AT_FDCWD;

class FileSystem {
 public:
  virtual ~FileSystem();
  virtual int openat(int dir, const char* name, int flags, mode_t mode) = 0;
  virtual ssize_t read(int fd, void* buffer, size_t count) = 0;
  virtual ssize_t write(int fd, const void* buffer, size_t count) = 0;
  virtual int close(int fd) = 0;
  virtual int dup(int fd) = 0;
  virtual int fsync(int fd) = 0;
  virtual int fstat(int fd, struct stat* info) = 0;
  // Sets the file status flags of `fd` (fcntl F_SETFL).
  virtual int set_status_flags(int fd, int flags) = 0;
  // stat of the entry `name` of `dir`, a symbolic link itself and not what it leads to.
  virtual int lstatat(int dir, const char* name, struct stat* info) = 0;
  // The target of the symbolic link `name` in `dir`, whole, into `target`.
  virtual int readlinkat(int dir, const char* name, std::string& target) = 0;
  // Renames, replacing an existing `new_name` (renameat(2)).
  virtual int renameat(int old_dir, const char* old_name, int new_dir, const char* new_name) = 0;
  // Renames only if `new_name` does not exist (renameat2 with RENAME_NOREPLACE).
  virtual int rename_noreplace(int old_dir, const char* old_name, int new_dir,
                               const char* new_name) = 0;
  // A new name for an existing file; EEXIST when `new_name` exists (linkat(2)).
  virtual int linkat(int old_dir, const char* old_name, int new_dir, const char* new_name,
                     int flags) = 0;
  virtual int unlinkat(int dir, const char* name, int flags) = 0;
  // Fills `names` with the entries of the directory open as `dir`, "." and ".." left out.
  virtual int list_directory(int dir, std::vector<std::string>& names) = 0;
  // Takes the exclusive advisory lock (flock) of `fd`, waiting for it in the kernel, in the
  // order the kernel hands it on, for at most `wait`; EWOULDBLOCK when the wait runs out.
  virtual int lock_exclusive(int fd, std::chrono::milliseconds wait) = 0;
  virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  // The names of the extended attributes of `fd` (flistxattr).
  virtual int list_attributes(int fd, std::vector<std::string>& names) = 0;
  // The value of the extended attribute `name` of `fd` (fgetxattr), whole.
  virtual int get_attribute(int fd, const char* name, std::string& value) = 0;
  virtual int set_attribute(int fd, const char* name, const std::string& value) = 0;
  // The effective user of the process, whose links are trusted and whose files it makes.
  virtual uid_t effective_user() = 0;
};

// The operating system's own file system.
FileSystem& posix_file_system();

}  // namespace files
