// Mapping complete names onto host paths: exact match first, then a case-insensitive scan.
#include "files/host_path.h"

#include <algorithm>
#include <vector>

#include "runtime/ascii.h"
#include "runtime/error.h"

namespace files {

namespace {

// `text` with its ASCII letters in lower case, the form new names are created in.
std::string lower_case(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), runtime::ascii_lower);
  return result;
}

// What stat tells of `path`, or of the link itself when it is a symbolic link that leads
// nowhere: such a name exists, even though no file can be opened through it.
bool look_up(const std::string& path, FileSystem& fs, struct stat& info) {
  return fs.stat(path.c_str(), &info) == 0 || fs.lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` named `component`, with what stat tells of it in `info`: the exact
// name when it exists, else the smallest name equal to it but for case; empty when there is none.
std::string find_entry(const std::string& directory, const std::string& component,
                       FileSystem& fs, struct stat& info) {
  if (look_up(join_path(directory, component), fs, info)) return component;
  std::vector<std::string> names;
  if (fs.list_directory(directory.c_str(), names) != 0) return {};
  std::string best;
  for (const std::string& entry : names) {
    if (runtime::equal_ignoring_case(entry, component) && (best.empty() || entry < best)) best = entry;
  }
  if (!best.empty() && !look_up(join_path(directory, best), fs, info)) return {};
  return best;
}

// True when `directory` is the host root, which has no parent to step up to.
bool is_root(const std::string& directory, FileSystem& fs) {
  struct stat here, root;
  return fs.stat(directory.c_str(), &here) == 0 && fs.stat("/", &root) == 0 &&
         here.st_dev == root.st_dev && here.st_ino == root.st_ino;
}

}  // namespace

std::string join_path(const std::string& directory, std::string_view component) {
  if (directory == ".") return std::string(component);
  std::string path;
  path.reserve(directory.size() + 1 + component.size());
  path.append(directory);
  if (directory.back() != '/') path.push_back('/');
  path.append(component);
  return path;
}

std::string HostPath::path() const { return join_path(directory, leaf); }

HostPath find_host_path(const CompleteName& name, FileSystem& fs) {
  HostPath host;
  host.directory.assign(1, name.from_root ? '/' : '.');
  host.directory_found = true;
  for (std::size_t step = 0; step < name.parent_steps; ++step) {
    if (is_root(host.directory, fs)) runtime::raise_error(runtime::bad_file_name);
    host.directory = join_path(host.directory, "..");
  }
  const std::size_t last = name.components.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    struct stat info;
    const std::string found =
        host.directory_found ? find_entry(host.directory, name.components[i], fs, info) : "";
    if (found.empty() || !S_ISDIR(info.st_mode)) {
      host.directory_found = false;
      host.directory = join_path(host.directory, lower_case(name.components[i]));
    } else {
      host.directory = join_path(host.directory, found);
    }
  }
  const std::string& leaf = name.components[last];
  if (!host.directory_found) {
    host.leaf = lower_case(leaf);
    return host;
  }
  struct stat info;
  const std::string found = find_entry(host.directory, leaf, fs, info);
  host.leaf_found = !found.empty();
  host.leaf = host.leaf_found ? found : lower_case(leaf);
  return host;
}

HostPath resolve_typed_name(std::string_view typed, FileSystem& fs) {
  return find_host_path(complete_name(typed), fs);
}

}  // namespace files
