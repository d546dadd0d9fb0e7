// The fault-injecting file system of the tests.
#include "files/fault_file_system.h"

#include <cerrno>

namespace files_test {

// Counts the calls made through it by kind and, when a call's number has been marked, returns -1
// with the chosen errno; unmarked calls go on to the real file system. Both fail and short_write
// turn a place counted from now into an absolute call number, which is looked up when that call
// arrives. A marked call does not reach the real file system, except for close, which must still
// free the descriptor.
void FaultFileSystem::fail(Call kind, int nth, int error) {
  failures_[{kind, calls(kind) + nth}] = error;
}

void FaultFileSystem::short_write(int nth, std::size_t count) {
  // With 2 writes counted so far, an nth of 1 marks write number 3.
  short_writes_[calls(Call::write) + nth] = count;
}

bool FaultFileSystem::failing(Call kind) {
  // Counting comes before the lookup, so the first call is number 1 and a failed call uses up a
  // number too. The entry stays in the map, but its number does not come round again.
  const int number = ++counts_[static_cast<std::size_t>(kind)];
  const auto found = failures_.find({kind, number});
  if (found == failures_.end()) return false;
  errno = found->second;
  return true;
}

ssize_t FaultFileSystem::write(int fd, const void* buffer, size_t count) {
  if (failing(Call::write)) return -1;
  // The call to failing has already counted this write, so calls gives its own number. A write
  // marked both to fail and to be short has returned above.
  const auto shortened = short_writes_.find(calls(Call::write));
  // This replaces the requested count and is not capped by it, so short_write needs a count no
  // larger than the write it will meet.
  if (shortened != short_writes_.end()) count = shortened->second;
  const ssize_t written = real_.write(fd, buffer, count);
  if (written > 0) written_blocks_.push_back(static_cast<std::size_t>(written));
  return written;
}

int FaultFileSystem::close(int fd) {
  // A failing close still closes, as on Linux.
  const bool fails = failing(Call::close);
  // The real close may overwrite errno, so the injected value is kept here and put back
  // afterwards.
  const int errno_wanted = errno;
  const int result = real_.close(fd);
  if (!fails) return result;
  errno = errno_wanted;
  return -1;
}

uid_t FaultFileSystem::effective_user() {
  // This query is neither counted nor able to fail. An optional tells "not pretending" apart from
  // pretending to be user 0.
  return pretended_user_ ? *pretended_user_ : real_.effective_user();
}

int FaultFileSystem::openat(int dir, const char* name, int flags, mode_t mode) {
  return failing(Call::openat) ? -1 : real_.openat(dir, name, flags, mode);
}

ssize_t FaultFileSystem::read(int fd, void* buffer, size_t count) {
  return failing(Call::read) ? -1 : real_.read(fd, buffer, count);
}

int FaultFileSystem::dup(int fd) {
  return failing(Call::dup) ? -1 : real_.dup(fd);
}

int FaultFileSystem::fsync(int fd) {
  return failing(Call::fsync) ? -1 : real_.fsync(fd);
}

int FaultFileSystem::fstat(int fd, struct stat* info) {
  return failing(Call::fstat) ? -1 : real_.fstat(fd, info);
}

int FaultFileSystem::set_status_flags(int fd, int flags) {
  return failing(Call::set_status_flags) ? -1 : real_.set_status_flags(fd, flags);
}

int FaultFileSystem::lstatat(int dir, const char* name, struct stat* info) {
  return failing(Call::lstatat) ? -1 : real_.lstatat(dir, name, info);
}

int FaultFileSystem::readlinkat(int dir, const char* name, std::string& target) {
  return failing(Call::readlinkat) ? -1 : real_.readlinkat(dir, name, target);
}

int FaultFileSystem::renameat(int old_dir, const char* old_name, int new_dir, const char* new_name) {
  return failing(Call::renameat) ? -1 : real_.renameat(old_dir, old_name, new_dir, new_name);
}

int FaultFileSystem::rename_noreplace(int old_dir, const char* old_name, int new_dir, const char* new_name) {
  return failing(Call::rename_noreplace) ? -1 : real_.rename_noreplace(old_dir, old_name, new_dir, new_name);
}

int FaultFileSystem::linkat(int old_dir, const char* old_name, int new_dir, const char* new_name, int flags) {
  return failing(Call::linkat) ? -1 : real_.linkat(old_dir, old_name, new_dir, new_name, flags);
}

int FaultFileSystem::unlinkat(int dir, const char* name, int flags) {
  return failing(Call::unlinkat) ? -1 : real_.unlinkat(dir, name, flags);
}

int FaultFileSystem::list_directory(int dir, std::vector<std::string>& names) {
  return failing(Call::list_directory) ? -1 : real_.list_directory(dir, names);
}

int FaultFileSystem::lock_exclusive(int fd, std::chrono::milliseconds wait) {
  // An injected failure returns at once, without spending any of the wait.
  return failing(Call::lock_exclusive) ? -1 : real_.lock_exclusive(fd, wait);
}

int FaultFileSystem::fchown(int fd, uid_t owner, gid_t group) {
  return failing(Call::fchown) ? -1 : real_.fchown(fd, owner, group);
}

int FaultFileSystem::fchmod(int fd, mode_t mode) {
  return failing(Call::fchmod) ? -1 : real_.fchmod(fd, mode);
}

int FaultFileSystem::list_attributes(int fd, std::vector<std::string>& names) {
  return failing(Call::list_attributes) ? -1 : real_.list_attributes(fd, names);
}

int FaultFileSystem::get_attribute(int fd, const char* name, std::string& value) {
  // On an injected failure value is left as the caller passed it.
  return failing(Call::get_attribute) ? -1 : real_.get_attribute(fd, name, value);
}

int FaultFileSystem::set_attribute(int fd, const char* name, const std::string& value) {
  return failing(Call::set_attribute) ? -1 : real_.set_attribute(fd, name, value);
}

}  // namespace files_test
