// A FileSystem over the real one that can make the N-th call of a kind fail with any errno.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "files/file_system.h"

namespace files_test {

enum class Call {
  openat, read, write, close, dup, fsync,
  fstat, set_status_flags, lstatat, readlinkat, renameat, rename_noreplace,
  linkat, unlinkat, list_directory, lock_exclusive, fchown, fchmod,
  list_attributes, get_attribute, set_attribute,
  count_
};

class FaultFileSystem : public files::FileSystem {
 public:
  // Makes the `nth` call of `kind` from now on (1 = the next) fail with `error`.
  void fail(Call kind, int nth, int error);
  // Drops every failure not met yet.
  void clear_failures() {
    failures_.clear();
    short_writes_.clear();
  }
  // Makes the `nth` write from now on write only `count` bytes.
  void short_write(int nth, std::size_t count);
  // The calls of `kind` made so far.
  int calls(Call kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  // The byte count of every write that reached the file, in order.
  const std::vector<std::size_t>& written_blocks() const { return written_blocks_; }
  // Makes effective_user answer `user`, as if the process ran as that user.
  void pretend_user(uid_t user) { pretended_user_ = user; }

  int openat(int dir, const char* name, int flags, mode_t mode) override;
  ssize_t read(int fd, void* buffer, size_t count) override;
  ssize_t write(int fd, const void* buffer, size_t count) override;
  int close(int fd) override;
  int dup(int fd) override;
  int fsync(int fd) override;
  int fstat(int fd, struct stat* info) override;
  int set_status_flags(int fd, int flags) override;
  int lstatat(int dir, const char* name, struct stat* info) override;
  int readlinkat(int dir, const char* name, std::string& target) override;
  int renameat(int old_dir, const char* old_name, int new_dir, const char* new_name) override;
  int rename_noreplace(int old_dir, const char* old_name, int new_dir, const char* new_name) override;
  int linkat(int old_dir, const char* old_name, int new_dir, const char* new_name, int flags) override;
  int unlinkat(int dir, const char* name, int flags) override;
  int list_directory(int dir, std::vector<std::string>& names) override;
  int lock_exclusive(int fd, std::chrono::milliseconds wait) override;
  int fchown(int fd, uid_t owner, gid_t group) override;
  int fchmod(int fd, mode_t mode) override;
  int list_attributes(int fd, std::vector<std::string>& names) override;
  int get_attribute(int fd, const char* name, std::string& value) override;
  int set_attribute(int fd, const char* name, const std::string& value) override;
  uid_t effective_user() override;

 private:
  // Counts a call of `kind`; true (errno set) when it is to fail.
  bool failing(Call kind);

  std::array<int, static_cast<std::size_t>(Call::count_)> counts_{};
  std::map<std::pair<Call, int>, int> failures_;  // (kind, call number) -> errno
  std::map<int, std::size_t> short_writes_;       // write number -> bytes written
  std::vector<std::size_t> written_blocks_;
  std::optional<uid_t> pretended_user_;
  files::FileSystem& real_ = files::posix_file_system();
};

}  // namespace files_test
