// Deleting, renaming and replacing files by name.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "files/channels.h"
#include "files/error_map.h"
#include "files/host_path.h"
#include "files/wildcard.h"
#include "runtime/error.h"

namespace files {

namespace {

// True for a file whose owner-write bit is off: the DOS read-only attribute, honoured for root.
bool is_read_only(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

// The ordinary files of `host` that the name denotes: every match of a pattern, or the one file
// found for a plain name; sorted.
std::vector<std::string> matching_files(const HostPath& host, bool pattern, FileSystem& fs) {
  std::vector<std::string> candidates;
  if (!host.directory_found) return candidates;
  if (pattern) {
    std::vector<std::string> names;
    if (fs.list_directory(host.directory.c_str(), names) == 0) {
      for (const std::string& entry : names)
        if (matches_pattern(entry, host.leaf)) candidates.push_back(entry);
    }
  } else if (host.leaf_found) {
    candidates.push_back(host.leaf);
  }
  std::vector<std::string> paths;
  for (const std::string& entry : candidates) {
    HostPath file = host;
    file.leaf = entry;
    struct stat info;
    if (fs.stat(file.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
      paths.push_back(file.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The two names of rename_file and replace_file, resolved in the order given; a pattern in
// either is refused only once both have passed the name rules.
std::pair<HostPath, HostPath> resolve_pair(std::string_view first, std::string_view second,
                                           FileSystem& fs) {
  CompleteName first_name, second_name;
  HostPath first_host = resolve_typed_name(first, fs, &first_name);
  HostPath second_host = resolve_typed_name(second, fs, &second_name);
  if (first_name.pattern || second_name.pattern) runtime::raise_error(runtime::bad_file_name);
  return {std::move(first_host), std::move(second_host)};
}

// Flushes the data of the file at `path` to the disk.
void sync_path(const std::string& path, int flags, FileSystem& fs) {
  const int fd = fs.open(path.c_str(), flags, 0);
  if (fd < 0) raise_failure(Operation::replace, errno);
  if (fs.fsync(fd) != 0) {
    const int error = errno;
    fs.close(fd);
    raise_failure(Operation::replace, error);
  }
  if (fs.close(fd) != 0) raise_failure(Operation::replace, errno);
}

}  // namespace

void Channels::delete_file(std::string_view name) {
  CompleteName complete;
  const HostPath host = resolve_typed_name(name, fs_, &complete);
  const std::vector<std::string> paths = matching_files(host, complete.pattern, fs_);
  if (paths.empty()) runtime::raise_error(runtime::file_not_found);
  for (const std::string& path : paths) {
    if (path_is_open(path)) runtime::raise_error(runtime::file_already_open);
    struct stat info;
    if (fs_.stat(path.c_str(), &info) == 0 && is_read_only(info))
      runtime::raise_error(runtime::path_file_access_error);
    if (fs_.unlink(path.c_str()) != 0) raise_failure(Operation::remove, errno);
  }
}

void Channels::rename_file(std::string_view old_name, std::string_view new_name) {
  const auto [to, from] = resolve_pair(new_name, old_name, fs_);
  if (path_is_open(to.path()) || path_is_open(from.path()))
    runtime::raise_error(runtime::file_already_open);
  if (!from.directory_found || !to.directory_found) runtime::raise_error(runtime::path_not_found);
  if (fs_.rename_noreplace(from.path().c_str(), to.path().c_str()) != 0)
    raise_failure(Operation::rename, errno);
}

void Channels::replace_file(std::string_view temp_name, std::string_view target_name) {
  const auto [target, temp] = resolve_pair(target_name, temp_name, fs_);
  if (path_is_open(target.path()) || path_is_open(temp.path()))
    runtime::raise_error(runtime::file_already_open);
  if (!temp.directory_found || !target.directory_found)
    runtime::raise_error(runtime::path_not_found);
  sync_path(temp.path(), O_RDONLY, fs_);
  struct stat info;
  if (fs_.stat(target.path().c_str(), &info) == 0 && is_read_only(info))
    runtime::raise_error(runtime::path_file_access_error);
  if (fs_.rename(temp.path().c_str(), target.path().c_str()) != 0)
    raise_failure(Operation::replace, errno);
  sync_path(target.directory, O_RDONLY | O_DIRECTORY, fs_);
}

}  // namespace files
