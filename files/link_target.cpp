// Following a name's symbolic links to the file they lead to.
#include "files/link_target.h"

#include <cerrno>

#include "files/error_map.h"
#include "runtime/error.h"

namespace files {

namespace {

// `target` of a link in `directory`, split into its directory and its last component.
HostPath place_of(const std::string& directory, const std::string& target) {
  const std::string path = target.front() == '/' ? target : join_path(directory, target);
  HostPath place;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    place.directory.assign(1, '.');
    place.leaf = path;
  } else {
    place.directory.assign(path, 0, slash == 0 ? 1 : slash);
    place.leaf.assign(path, slash + 1);
  }
  place.directory_found = true;
  place.leaf_found = true;
  return place;
}

}  // namespace

HostPath follow_links(HostPath host, FileSystem& fs) {
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (fs.lstat(host.path().c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return host;
    if (hops == max_link_hops) raise_failure(Operation::open_input, ELOOP);
    std::string target;
    if (fs.readlink(host.path().c_str(), target) != 0) raise_failure(Operation::open_input, errno);
    if (target.empty()) raise_failure(Operation::open_input, ENOENT);
    host = place_of(host.directory, target);
    if (host.leaf.empty() || host.leaf == "." || host.leaf == "..")
      runtime::raise_error(runtime::path_file_access_error);
  }
}

}  // namespace files
