// Writing a file's new content to a temporary file and putting it in the file's place.
#include "files/replacement.h"

#include <fcntl.h>

#include <cerrno>
#include <random>
#include <utility>
#include <vector>

#include "files/error_map.h"
#include "files/read_only.h"
#include "files/name_rules.h"
#include "runtime/error.h"

namespace files {

namespace {

// The temporary file is private until it is complete: the file's own permission bits come at
// the commit.
constexpr mode_t private_mode = 0600;
// A new score file has ordinary permissions; the umask takes off what the user wants off.
constexpr mode_t created_file_mode = 0666;
// The permission bits a file's mode carries over: rwx for all, set-id and sticky bits.
constexpr mode_t permission_bits = 07777;
// The start of every name a temporary file is given; random characters follow.
constexpr std::string_view temporary_prefix = "scoretmp.";
constexpr std::string_view name_characters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int random_characters = 8;
// Tries at a fresh random name before giving up: a clash is already a one in 2.8 trillion.
constexpr int name_tries = 16;

// True when the error of an open with O_TMPFILE says that the file system (or the kernel,
// which then takes the flag for O_DIRECTORY) cannot make a file without a name.
bool no_unnamed_files(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// True when the error of a metadata call is the system saying the file system has no such
// thing (extended attributes on tmpfs without xattr support, say): nothing to keep then.
bool not_supported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// True when the error of a link says that the file system has no hard links at all.
bool no_hard_links(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

// A name for a temporary file that no other run picks: the prefix and random characters.
std::string random_temporary_name() {
  static std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, name_characters.size() - 1);
  std::string name(temporary_prefix);
  for (int i = 0; i < random_characters; ++i) name.push_back(name_characters[pick(source)]);
  return name;
}

}  // namespace

Replacement::Replacement(Channels& channels, std::string_view name, Kind kind, int channel,
                         std::chrono::milliseconds wait)
    : channels_(channels), fs_(channels.file_system()), kind_(kind), channel_(channel) {
  Location location = locate(complete_name(name), fs_);
  if (kind_ == Kind::replace_existing) {
    lock_file_to_replace(std::move(location), wait);
    open_file_read();
  } else {
    lock_place_to_create(std::move(location), wait);
    make_temporary(created_file_mode);
    attach_temporary();
  }
}

Replacement::~Replacement() {
  if (!temporary_name_.empty()) fs_.unlinkat(directory_.get(), temporary_name_.c_str(), 0);
}

// Takes the lock of the directory the name is in, and only then looks at the name; a trusted
// link there moves the lock to its target's directory, where the name is looked at afresh.
void Replacement::lock_file_to_replace(Location location, std::chrono::milliseconds wait) {
  for (;;) {
    directory_ = lock_directory(location, wait, fs_);
    const Entry entry = find_entry(location, fs_);
    if (!entry.found()) raise_failure(Operation::open_input, ENOENT);
    if (!entry.is_link()) {
      file_name_ = entry.name;
      file_info_ = entry.info;
      location_ = std::move(location);
      return;
    }
    Location next = follow_link(location, entry, fs_);
    directory_.reset();
    location = std::move(next);
  }
}

// Opens the file found for reading and writing: the open itself is the check that this user
// may write it, made on the very file that is read. It must still be the entry looked at.
void Replacement::open_file_read() {
  if (!S_ISREG(file_info_.st_mode) || is_read_only(file_info_))
    runtime::raise_error(runtime::path_file_access_error);
  file_ = Descriptor(fs_, fs_.openat(location_.directory.get(), file_name_.c_str(),
                                     O_RDWR | O_NONBLOCK | O_NOFOLLOW, 0));
  if (!file_.valid()) raise_failure(Operation::open_input, errno);
  struct stat opened;
  if (fs_.fstat(file_.get(), &opened) != 0) raise_failure(Operation::open_input, errno);
  if (opened.st_dev != file_info_.st_dev || opened.st_ino != file_info_.st_ino ||
      !S_ISREG(opened.st_mode) || is_read_only(opened))
    runtime::raise_error(runtime::path_file_access_error);
  file_info_ = opened;
  Descriptor reading(fs_, fs_.dup(file_.get()));
  if (!reading.valid()) raise_failure(Operation::open_input, errno);
  if (fs_.set_status_flags(reading.get(), O_RDONLY) != 0)
    runtime::raise_error(runtime::path_file_access_error);
  channels_.attach_input(channel_, std::move(reading));
}

// Takes the lock of the directory the name is in, then makes sure nothing has the name.
void Replacement::lock_place_to_create(Location location, std::chrono::milliseconds wait) {
  directory_ = lock_directory(location, wait, fs_);
  if (find_entry(location, fs_).found()) runtime::raise_error(runtime::file_already_exists);
  file_name_ = lower_case(location.name);
  location_ = std::move(location);
}

// The temporary file, open for writing: without a name where the file system can make one,
// else under a random name of its own, made exclusively and never through a link.
void Replacement::make_temporary(mode_t mode) {
  const int unnamed = fs_.openat(directory_.get(), ".", O_TMPFILE | O_WRONLY, mode);
  if (unnamed >= 0) {
    temporary_ = Descriptor(fs_, unnamed);
    return;
  }
  if (!no_unnamed_files(errno)) raise_failure(Operation::create, errno);
  for (int tries = 0; tries < name_tries; ++tries) {
    std::string name = random_temporary_name();
    const int fd = fs_.openat(directory_.get(), name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (fd >= 0) {
      temporary_ = Descriptor(fs_, fd);
      temporary_name_ = std::move(name);
      return;
    }
    if (errno != EEXIST) raise_failure(Operation::create, errno);
  }
  raise_failure(Operation::create, EEXIST);
}

// Puts the temporary file on the channel; the replacement keeps its own descriptor of it for
// the attributes, the flush and the link.
void Replacement::attach_temporary() {
  Descriptor writing(fs_, fs_.dup(temporary_.get()));
  if (!writing.valid()) raise_failure(Operation::create, errno);
  channels_.attach_output(channel_, std::move(writing));
}

void Replacement::start_writing() {
  channels_.close(channel_);
  make_temporary(private_mode);
  attach_temporary();
}

// The file's owner and group first (a change of owner clears the set-id bits), then its
// permission bits, then every extended attribute: all from the file read, by its descriptor.
void Replacement::copy_attributes() {
  const int temporary = temporary_.get();
  if (fs_.fchown(temporary, file_info_.st_uid, file_info_.st_gid) != 0) {
    // Only root may give a file away; another user keeps at least the group, if it may.
    if (errno != EPERM || fs_.effective_user() == 0) raise_failure(Operation::replace, errno);
    fs_.fchown(temporary, static_cast<uid_t>(-1), file_info_.st_gid);
  }
  if (fs_.fchmod(temporary, file_info_.st_mode & permission_bits) != 0)
    raise_failure(Operation::replace, errno);
  std::vector<std::string> names;
  if (fs_.list_attributes(file_.get(), names) != 0) {
    if (!not_supported(errno)) raise_failure(Operation::replace, errno);
    names.clear();
  }
  std::string value;
  for (const std::string& name : names) {
    if (fs_.get_attribute(file_.get(), name.c_str(), value) != 0 ||
        (fs_.set_attribute(temporary, name.c_str(), value) != 0 && !not_supported(errno)))
      raise_failure(Operation::replace, errno);
  }
}

// Links the unnamed temporary file at `name` of the directory: through its entry in /proc,
// which any user may link, or, where /proc is not mounted, by its descriptor, which needs the
// privilege to do so. -1 with errno (EEXIST when the name exists) on failure.
int Replacement::link_temporary(const char* name) {
  const std::string entry = "/proc/self/fd/" + std::to_string(temporary_.get());
  if (fs_.linkat(AT_FDCWD, entry.c_str(), directory_.get(), name, AT_SYMLINK_FOLLOW) == 0)
    return 0;
  if (errno != ENOENT) return -1;
  return fs_.linkat(temporary_.get(), "", directory_.get(), name, AT_EMPTY_PATH);
}

// Gives the unnamed temporary file a random name of its own, for the rename over the file.
void Replacement::name_temporary() {
  for (int tries = 0; tries < name_tries; ++tries) {
    std::string name = random_temporary_name();
    if (link_temporary(name.c_str()) == 0) {
      temporary_name_ = std::move(name);
      return;
    }
    if (errno != EEXIST) raise_failure(Operation::replace, errno);
  }
  raise_failure(Operation::replace, EEXIST);
}

// The commit itself: the rename over the file, or the link at the new name.
void Replacement::put_in_place() {
  const int dir = directory_.get();
  const char* name = file_name_.c_str();
  if (kind_ == Kind::replace_existing) {
    struct stat now;
    if (fs_.lstatat(dir, name, &now) != 0 || now.st_dev != file_info_.st_dev ||
        now.st_ino != file_info_.st_ino)
      runtime::raise_error(runtime::path_file_access_error);
    if (temporary_name_.empty()) name_temporary();
    // Closed before the rename: a file system that reports a failed write only at the close
    // (NFS) fails the replacement, not the next reader.
    if (temporary_.reset() != 0) raise_failure(Operation::replace, errno);
    if (fs_.renameat(dir, temporary_name_.c_str(), dir, name) != 0)
      raise_failure(Operation::replace, errno);
    temporary_name_.clear();
    return;
  }
  if (temporary_name_.empty()) {
    if (link_temporary(name) != 0) raise_failure(Operation::replace, errno);
    return;
  }
  if (fs_.linkat(dir, temporary_name_.c_str(), dir, name, 0) != 0) {
    if (!no_hard_links(errno)) raise_failure(Operation::replace, errno);
    // A file system without hard links: a rename that never replaces does the same.
    if (fs_.rename_noreplace(dir, temporary_name_.c_str(), dir, name) != 0)
      raise_failure(Operation::replace, errno);
    temporary_name_.clear();
  }
}

void Replacement::commit() {
  channels_.close(channel_);
  if (kind_ == Kind::replace_existing) copy_attributes();
  if (fs_.fsync(temporary_.get()) != 0) raise_failure(Operation::replace, errno);
  put_in_place();
  fs_.fsync(directory_.get());
}

}  // namespace files
