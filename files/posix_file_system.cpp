// The FileSystem seam over the real POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/descriptor.h"
#include "files/file_system.h"
#include "files/lock_wait.h"

namespace files {

// Carries out file system requests as Linux system calls and reports failure as they do, with a
// negative result and the reason in errno. Most methods of the class below are one call; two
// helpers serve the rest, one repeating interrupted calls and one growing a buffer for results of
// unknown length. Callers reach the class through the accessor at the end, which hands out a
// single shared object. Names are resolved against an open directory descriptor, so a directory
// renamed in between does not redirect the work.
FileSystem::~FileSystem() = default;

namespace {

// Calls `call` again while it is interrupted by a signal.
template <typename Call>
auto retry_on_interrupt(Call call) {
  decltype(call()) result;
  // The test is on the result first, since errno means something only after a failure.
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

// Fills `text` with what `fetch(buffer, size)` gives, growing the buffer until it fits: for
// calls such as readlink and fgetxattr that truncate or fail with ERANGE when it is too small.
template <typename Fetch>
int fetch_whole(std::string& text, Fetch fetch) {
  // A result that exactly fills the buffer may have been cut short, so only a smaller one is
  // accepted. A link target of 300 bytes fills the first 256, then comes back whole in 512, and
  // the text is trimmed to 300.
  for (std::size_t size = 256;; size *= 2) {
    text.resize(size);
    const ssize_t got = fetch(text.data(), size);
    if (got < 0 && errno != ERANGE) return -1;
    if (got >= 0 && static_cast<std::size_t>(got) < size) {
      text.resize(static_cast<std::size_t>(got));
      return 0;
    }
    // Bounds the growth: the 16 MiB buffer is still doubled once, so the last try is with 32 MiB.
    if (size > (std::size_t{1} << 24)) {
      errno = E2BIG;
      return -1;
    }
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  int openat(int dir, const char* name, int flags, mode_t mode) override {
    return retry_on_interrupt([&] { return ::openat(dir, name, flags | O_CLOEXEC, mode); });
  }
  ssize_t read(int fd, void* buffer, size_t count) override {
    return retry_on_interrupt([&] { return ::read(fd, buffer, count); });
  }
  // May write fewer bytes than asked; the count is returned as it is, and the caller must write
  // the remainder.
  ssize_t write(int fd, const void* buffer, size_t count) override {
    return retry_on_interrupt([&] { return ::write(fd, buffer, count); });
  }
  // Not repeated on EINTR: Linux has already freed the descriptor by then, and a second close
  // could hit one just opened by another thread.
  int close(int fd) override { return ::close(fd); }
  // The duplicate shares its offset and status flags with the original.
  int dup(int fd) override { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }
  int fsync(int fd) override { return ::fsync(fd); }
  int fstat(int fd, struct stat* info) override { return ::fstat(fd, info); }
  // F_SETFL ignores the access mode, so passing O_RDONLY clears flags such as O_NONBLOCK but
  // leaves a read-write descriptor writable.
  int set_status_flags(int fd, int flags) override { return ::fcntl(fd, F_SETFL, flags); }
  int lstatat(int dir, const char* name, struct stat* info) override {
    return ::fstatat(dir, name, info, AT_SYMLINK_NOFOLLOW);
  }
  int readlinkat(int dir, const char* name, std::string& target) override {
    return fetch_whole(target, [&](char* buffer, std::size_t size) {
      return ::readlinkat(dir, name, buffer, size);
    });
  }
  int renameat(int old_dir, const char* old_name, int new_dir, const char* new_name) override {
    return ::renameat(old_dir, old_name, new_dir, new_name);
  }
  // Fails with EEXIST when the new name exists, checked and renamed in one step by the kernel.
  int rename_noreplace(int old_dir, const char* old_name, int new_dir,
                       const char* new_name) override {
    return ::renameat2(old_dir, old_name, new_dir, new_name, RENAME_NOREPLACE);
  }
  int linkat(int old_dir, const char* old_name, int new_dir, const char* new_name,
             int flags) override {
    return ::linkat(old_dir, old_name, new_dir, new_name, flags);
  }
  int unlinkat(int dir, const char* name, int flags) override {
    return ::unlinkat(dir, name, flags);
  }
  int list_directory(int dir, std::vector<std::string>& names) override {
    // Opened afresh because `dir` may be an O_PATH descriptor, which cannot be read, and so that
    // the listing starts at the first entry.
    Descriptor directory(*this, ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return -1;
    DIR* stream = ::fdopendir(directory.get());
    if (stream == nullptr) return -1;
    directory.release();  // the stream's now, closed with it
    names.clear();
    // readdir returns null both at the end and on an error; only errno tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(stream)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
    }
    const int read_error = errno;
    ::closedir(stream);
    // Restored because closedir may change it.
    errno = read_error;
    return read_error == 0 ? 0 : -1;
  }
  int lock_exclusive(int fd, std::chrono::milliseconds wait) override {
    return lock_waiting(fd, wait);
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
      // For "user.a" and "user.b" the packed text is 14 bytes: NULs at 6 and 13, starts at 0 and
      // 7, and the loop ends at 14.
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
    // Flags of 0 create the attribute or replace its value; the explicit size lets the value hold
    // NUL bytes.
    return ::fsetxattr(fd, name, value.data(), value.size(), 0);
  }
  uid_t effective_user() override { return ::geteuid(); }
};

}  // namespace

// The one POSIX file system of the process.
FileSystem& posix_file_system() {
  // Built on the first call, which the language makes safe between threads.
  static PosixFileSystem instance;
  return instance;
}

}  // namespace files
