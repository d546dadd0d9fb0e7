// The FileSystem seam over the real POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_system.h"

namespace files {

FileSystem::~FileSystem() = default;

namespace {

// Calls `call` again while it is interrupted by a signal.
template <typename Call>
auto retry_on_interrupt(Call call) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

// Fills `text` with what `fetch(buffer, size)` gives, growing the buffer until it fits: for
// calls such as readlink and fgetxattr that truncate or fail with ERANGE when it is too small.
template <typename Fetch>
int fetch_whole(std::string& text, Fetch fetch) {
  for (std::size_t size = 256;; size *= 2) {
    text.resize(size);
    const ssize_t got = fetch(text.data(), size);
    if (got < 0 && errno != ERANGE) return -1;
    if (got >= 0 && static_cast<std::size_t>(got) < size) {
      text.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (size > (std::size_t{1} << 24)) {
      errno = E2BIG;
      return -1;
    }
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    return retry_on_interrupt([&] { return ::open(path, flags | O_CLOEXEC, mode); });
  }
  ssize_t read(int fd, void* buffer, size_t count) override {
    return retry_on_interrupt([&] { return ::read(fd, buffer, count); });
  }
  ssize_t write(int fd, const void* buffer, size_t count) override {
    return retry_on_interrupt([&] { return ::write(fd, buffer, count); });
  }
  int close(int fd) override { return ::close(fd); }
  int dup(int fd) override { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }
  int fsync(int fd) override { return ::fsync(fd); }
  int fstat(int fd, struct stat* info) override { return ::fstat(fd, info); }
  int set_status_flags(int fd, int flags) override { return ::fcntl(fd, F_SETFL, flags); }
  int stat(const char* path, struct stat* info) override { return ::stat(path, info); }
  int lstat(const char* path, struct stat* info) override { return ::lstat(path, info); }
  int readlink(const char* path, std::string& target) override {
    return fetch_whole(target, [&](char* buffer, std::size_t size) {
      return ::readlink(path, buffer, size);
    });
  }
  int may_write(const char* path) override {
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS);
  }
  int rename(const char* old_path, const char* new_path) override {
    return ::rename(old_path, new_path);
  }
  int rename_noreplace(const char* old_path, const char* new_path) override {
    return ::renameat2(AT_FDCWD, old_path, AT_FDCWD, new_path, RENAME_NOREPLACE);
  }
  int unlink(const char* path) override { return ::unlink(path); }
  int list_directory(const char* path, std::vector<std::string>& names) override {
    DIR* dir = ::opendir(path);
    if (dir == nullptr) return -1;
    names.clear();
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
    }
    const int read_error = errno;
    ::closedir(dir);
    errno = read_error;
    return read_error == 0 ? 0 : -1;
  }
  int flock(int fd, int operation) override {
    return retry_on_interrupt([&] { return ::flock(fd, operation); });
  }
  int fchown(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }
  int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int list_attributes(int fd, std::vector<std::string>& names) override {
    std::string packed;
    const int result = fetch_whole(packed, [&](char* buffer, std::size_t size) {
      return ::flistxattr(fd, buffer, size);
    });
    if (result != 0) return result;
    names.clear();
    // The names come one after another, each closed by a NUL.
    for (std::size_t start = 0; start < packed.size();) {
      const std::size_t end = packed.find('\0', start);
      names.emplace_back(packed, start, end - start);
      start = end + 1;
    }
    return 0;
  }
  int get_attribute(int fd, const char* name, std::string& value) override {
    return fetch_whole(value, [&](char* buffer, std::size_t size) {
      return ::fgetxattr(fd, name, buffer, size);
    });
  }
  int set_attribute(int fd, const char* name, const std::string& value) override {
    return ::fsetxattr(fd, name, value.data(), value.size(), 0);
  }
};

}  // namespace

// The one POSIX file system of the process.
FileSystem& posix_file_system() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace files
