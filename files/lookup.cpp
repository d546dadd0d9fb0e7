// Looking names up one directory at a time: exact match first, then a case-insensitive scan;
// symbolic links followed by hand, and only when trusted.
#include "files/lookup.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "files/error_map.h"
#include "runtime/ascii.h"
#include "runtime/error.h"

namespace files {

namespace {

// Directories on the way are opened for lookups only: search permission is all they need.
constexpr int lookup_flags = O_PATH | O_DIRECTORY | O_NOFOLLOW;

// Opens `name` of `dir` as a directory to look up in; 76 when it is gone or is no directory.
Descriptor open_directory(int dir, const char* name, FileSystem& fs) {
  Descriptor opened(fs, fs.openat(dir, name, lookup_flags, 0));
  if (!opened.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) runtime::raise_error(runtime::path_not_found);
    raise_failure(Operation::open_input, errno);
  }
  return opened;
}

// True when `dir` is the host root, which has no parent to step up to.
bool is_root(int dir, FileSystem& fs) {
  struct stat here, root;
  return fs.fstat(dir, &here) == 0 && fs.lstatat(AT_FDCWD, "/", &root) == 0 &&
         here.st_dev == root.st_dev && here.st_ino == root.st_ino;
}

// The entry `name` of `dir`: exactly, then (any_case) the smallest name equal to it but for case.
Entry entry_of(int dir, const std::string& name, bool any_case, FileSystem& fs) {
  Entry entry;
  if (fs.lstatat(dir, name.c_str(), &entry.info) == 0) {
    entry.name = name;
    return entry;
  }
  if (!any_case) return entry;
  std::vector<std::string> names;
  if (fs.list_directory(dir, names) != 0) return entry;
  std::string best;
  for (const std::string& candidate : names) {
    if (runtime::equal_ignoring_case(candidate, name) && (best.empty() || candidate < best))
      best = candidate;
  }
  if (!best.empty() && fs.lstatat(dir, best.c_str(), &entry.info) == 0) entry.name = best;
  return entry;
}

// The target of the link `link` of `dir`, one hop more; 75 for a link not trusted or a loop.
std::string link_target(int dir, const Entry& link, int& links_followed, FileSystem& fs) {
  if (++links_followed > max_link_hops) raise_failure(Operation::open_input, ELOOP);
  if (!trusted_link(dir, link.info, fs)) runtime::raise_error(runtime::path_file_access_error);
  std::string target;
  if (fs.readlinkat(dir, link.name.c_str(), target) != 0)
    raise_failure(Operation::open_input, errno);
  if (target.empty()) raise_failure(Operation::open_input, ENOENT);
  return target;
}

Descriptor enter(int dir, const std::string& name, bool any_case, int& links_followed,
                 FileSystem& fs);

// The directory the path `path` leads to from `start` (from the root when it is absolute),
// each component taken exactly, as the kernel takes a link's target.
Descriptor walk(int start, std::string_view path, int& links_followed, FileSystem& fs) {
  Descriptor dir = open_directory(path.front() == '/' ? AT_FDCWD : start,
                                  path.front() == '/' ? "/" : ".", fs);
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string component(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (component.empty() || component == ".") continue;
    dir = component == ".." ? open_directory(dir.get(), "..", fs)
                            : enter(dir.get(), component, false, links_followed, fs);
  }
  return dir;
}

// The directory that the entry `name` of `dir` is: opened when it is one, its target walked
// when it is a trusted link; 76 when there is no such entry or it is something else.
Descriptor enter(int dir, const std::string& name, bool any_case, int& links_followed,
                 FileSystem& fs) {
  const Entry entry = entry_of(dir, name, any_case, fs);
  if (!entry.found()) runtime::raise_error(runtime::path_not_found);
  if (S_ISDIR(entry.info.st_mode)) return open_directory(dir, entry.name.c_str(), fs);
  if (!entry.is_link()) runtime::raise_error(runtime::path_not_found);
  return walk(dir, link_target(dir, entry, links_followed, fs), links_followed, fs);
}

}  // namespace

std::string lower_case(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), runtime::ascii_lower);
  return result;
}

bool trusted_link(int directory, const struct stat& link, FileSystem& fs) {
  if (link.st_uid == fs.effective_user()) return true;
  struct stat holder;
  return fs.fstat(directory, &holder) == 0 && link.st_uid == holder.st_uid;
}

Location locate(const CompleteName& name, FileSystem& fs) {
  Location location;
  location.directory = open_directory(AT_FDCWD, name.from_root ? "/" : ".", fs);
  for (std::size_t step = 0; step < name.parent_steps; ++step) {
    if (is_root(location.directory.get(), fs)) runtime::raise_error(runtime::bad_file_name);
    location.directory = open_directory(location.directory.get(), "..", fs);
  }
  const std::size_t last = name.components.size() - 1;
  for (std::size_t i = 0; i < last; ++i)
    location.directory = enter(location.directory.get(), name.components[i], true,
                               location.links_followed, fs);
  location.name = name.components[last];
  location.any_case = true;
  return location;
}

Entry find_entry(const Location& location, FileSystem& fs) {
  return entry_of(location.directory.get(), location.name, location.any_case, fs);
}

Location follow_link(const Location& location, const Entry& link, FileSystem& fs) {
  Location next;
  next.links_followed = location.links_followed;
  const int dir = location.directory.get();
  const std::string target = link_target(dir, link, next.links_followed, fs);
  const std::size_t slash = target.rfind('/');
  next.name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (next.name.empty() || next.name == "." || next.name == "..")
    runtime::raise_error(runtime::path_file_access_error);
  next.directory = slash == std::string::npos
                       ? open_directory(dir, ".", fs)
                       : walk(dir, std::string_view(target).substr(0, slash + 1),
                              next.links_followed, fs);
  return next;
}

Entry find_file(Location& location, FileSystem& fs) {
  for (;;) {
    Entry entry = find_entry(location, fs);
    if (!entry.found() || !entry.is_link()) return entry;
    location = follow_link(location, entry, fs);
  }
}

}  // namespace files
