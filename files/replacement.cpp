// Writing a file's new content to "scoretmp" and putting it in the file's place.
#include "files/replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "files/error_map.h"
#include "files/read_only.h"
#include "runtime/error.h"

namespace files {

namespace {

// "scoretmp" is private until it is complete: the file's own permission bits come at the commit.
constexpr mode_t private_mode = 0600;
// A new score file has ordinary permissions; the umask takes off what the user wants off.
constexpr mode_t created_file_mode = 0666;
// The permission bits a file's mode carries over: rwx for all, set-id and sticky bits.
constexpr mode_t permission_bits = 07777;

// Raises the error of `error` met while replacing, after `fd` (when open) is closed.
[[noreturn]] void fail_replacement(int error, FileSystem& fs, int fd = -1) {
  if (fd >= 0) fs.close(fd);
  raise_failure(Operation::replace, error);
}

// True when the error of a metadata call is the system saying the file system has no such
// thing (extended attributes on tmpfs without xattr support, say): nothing to keep then.
bool not_supported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace

Replacement::Replacement(Channels& channels, const DirectoryLock& lock, const HostPath& file,
                         Kind kind, int channel, FileSystem& fs)
    : fs_(fs), lock_(lock), file_(file), kind_(kind),
      temp_path_(join_path(file.directory, temp_name)) {
  struct stat info;
  const bool exists = fs_.lstat(file_.path().c_str(), &info) == 0;
  if (kind_ == Kind::create_new) {
    if (exists) runtime::raise_error(runtime::file_already_exists);
  } else {
    if (!exists) raise_failure(Operation::open_input, errno);
    if (!S_ISREG(info.st_mode) || is_read_only(info) || fs_.may_write(file_.path().c_str()) != 0)
      runtime::raise_error(runtime::path_file_access_error);
  }
  if (fs_.unlink(temp_path_.c_str()) != 0 && errno != ENOENT)
    raise_failure(Operation::create, errno);
  const mode_t mode = kind_ == Kind::create_new ? created_file_mode : private_mode;
  const int fd = fs_.open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
  if (fd < 0) raise_failure(Operation::create, errno);
  fd_ = fs_.dup(fd);
  const int dup_error = errno;
  try {
    if (fd_ < 0) {
      fs_.close(fd);
      raise_failure(Operation::create, dup_error);
    }
    channels.attach_output(channel, fd, temp_path_);
  } catch (...) {
    if (fd_ >= 0) fs_.close(fd_);
    fs_.unlink(temp_path_.c_str());
    throw;
  }
}

Replacement::~Replacement() {
  if (fd_ >= 0) fs_.close(fd_);
  if (!committed_) fs_.unlink(temp_path_.c_str());
}

// The file's owner and group first (a change of owner clears the set-id bits), then its
// permission bits, then every extended attribute.
void Replacement::copy_attributes() {
  const int source = fs_.open(file_.path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW, 0);
  if (source < 0) fail_replacement(errno, fs_);
  struct stat info;
  if (fs_.fstat(source, &info) != 0) fail_replacement(errno, fs_, source);
  // Another user may not give the file away: then at least its group, if this user may.
  if (fs_.fchown(fd_, info.st_uid, info.st_gid) != 0)
    fs_.fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
  if (fs_.fchmod(fd_, info.st_mode & permission_bits) != 0) fail_replacement(errno, fs_, source);
  std::vector<std::string> names;
  if (fs_.list_attributes(source, names) != 0) {
    if (not_supported(errno)) names.clear();
    else fail_replacement(errno, fs_, source);
  }
  std::string value;
  for (const std::string& name : names) {
    if (fs_.get_attribute(source, name.c_str(), value) != 0 ||
        (fs_.set_attribute(fd_, name.c_str(), value) != 0 && !not_supported(errno)))
      fail_replacement(errno, fs_, source);
  }
  fs_.close(source);
}

void Replacement::commit() {
  if (kind_ == Kind::replace_existing) copy_attributes();
  if (fs_.fsync(fd_) != 0) fail_replacement(errno, fs_);
  const int closed = fs_.close(fd_);
  fd_ = -1;
  if (closed != 0) fail_replacement(errno, fs_);
  const std::string path = file_.path();
  const int renamed = kind_ == Kind::create_new
                          ? fs_.rename_noreplace(temp_path_.c_str(), path.c_str())
                          : fs_.rename(temp_path_.c_str(), path.c_str());
  if (renamed != 0) fail_replacement(errno, fs_);
  committed_ = true;
  fs_.fsync(lock_.directory_descriptor());
}

}  // namespace files
