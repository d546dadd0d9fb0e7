// The FileSystem seam over the real POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "files/file_system.h"

namespace files {

FileSystem::~FileSystem() = default;

namespace {

class PosixFileSystem final : public FileSystem {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    return ::open(path, flags | O_CLOEXEC, mode);
  }
  ssize_t read(int fd, void* buffer, size_t count) override {
    ssize_t got;
    do got = ::read(fd, buffer, count);
    while (got < 0 && errno == EINTR);
    return got;
  }
  ssize_t write(int fd, const void* buffer, size_t count) override {
    ssize_t put;
    do put = ::write(fd, buffer, count);
    while (put < 0 && errno == EINTR);
    return put;
  }
  int close(int fd) override { return ::close(fd); }
  int fsync(int fd) override { return ::fsync(fd); }
  int ftruncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
  int fstat(int fd, struct stat* info) override { return ::fstat(fd, info); }
  int stat(const char* path, struct stat* info) override { return ::stat(path, info); }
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
  int flock(int fd, int operation) override { return ::flock(fd, operation); }
  int getcwd(std::string& path) override {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return -1;
    path = buffer;
    return 0;
  }
};

}  // namespace

// The one POSIX file system of the process.
FileSystem& posix_file_system() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace files
