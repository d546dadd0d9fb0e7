// Mapping complete names onto host paths: exact match first, then a case-insensitive scan.
#include "files/host_path.h"

#include <algorithm>
#include <cctype>
#include <vector>


namespace files {

namespace {

// The lower-case form of an ASCII letter; other bytes unchanged.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// `text` with its ASCII letters in lower case, the form new names are created in.
std::string lower_case(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), lower);
  return result;
}

// The host path of `component` inside `directory`.
std::string join(const std::string& directory, std::string_view component) {
  std::string path = directory;
  if (path.back() != '/') path += '/';
  path += component;
  return path;
}

// The entry of `directory` named `component`, with what stat tells of it in `info`: the exact
// name when it exists, else the smallest name equal to it but for case; empty when there is none.
std::string find_entry(const std::string& directory, const std::string& component,
                       FileSystem& fs, struct stat& info) {
  if (fs.stat(join(directory, component).c_str(), &info) == 0) return component;
  std::vector<std::string> names;
  if (fs.list_directory(directory.c_str(), names) != 0) return {};
  std::string best;
  for (const std::string& entry : names) {
    if (equal_ignoring_case(entry, component) && (best.empty() || entry < best)) best = entry;
  }
  if (!best.empty() && fs.stat(join(directory, best).c_str(), &info) != 0) return {};
  return best;
}

}  // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string HostPath::path() const { return join(directory, leaf); }

HostPath find_host_path(const CompleteName& name, FileSystem& fs) {
  HostPath host;
  host.directory.assign(1, '/');
  host.directory_found = true;
  const std::size_t last = name.components.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    struct stat info;
    const std::string found =
        host.directory_found ? find_entry(host.directory, name.components[i], fs, info) : "";
    if (found.empty() || !S_ISDIR(info.st_mode)) {
      host.directory_found = false;
      host.directory = join(host.directory, lower_case(name.components[i]));
    } else {
      host.directory = join(host.directory, found);
    }
  }
  const std::string& leaf = name.components[last];
  if (name.pattern || !host.directory_found) {
    host.leaf = name.pattern ? leaf : lower_case(leaf);
    return host;
  }
  struct stat info;
  const std::string found = find_entry(host.directory, leaf, fs, info);
  host.leaf_found = !found.empty();
  host.leaf = host.leaf_found ? found : lower_case(leaf);
  return host;
}

HostPath resolve_typed_name(std::string_view typed, FileSystem& fs, CompleteName* complete) {
  std::string current;
  if (fs.getcwd(current) != 0) current.clear();
  CompleteName name = complete_name(typed, current);
  HostPath host = find_host_path(name, fs);
  if (complete != nullptr) *complete = std::move(name);
  return host;
}

}  // namespace files
