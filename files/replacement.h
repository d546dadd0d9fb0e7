// A file's new content written whole beside it and put in its place in one step.
#pragma once

#include <string>
#include <string_view>

#include "files/channels.h"
#include "files/directory_lock.h"
#include "files/file_system.h"
#include "files/host_path.h"

namespace files {

// The new content of a file goes to "scoretmp" in the file's own directory, on an output
// channel; `commit` then puts it in the file's place with one rename, so that readers and a
// crash at any moment see the old content or the new, never a part. Until the commit, the
// object owns "scoretmp": a failure anywhere removes it (as git rolls back a lock file). The
// directory's lock must be held for the object's whole life: "scoretmp" is the one name every
// copy of the program uses there.
class Replacement {
 public:
  static constexpr std::string_view temp_name = "scoretmp";

  enum class Kind {
    replace_existing,  // `file` is an existing regular file, its links already followed
    create_new,        // `file` must not exist; it is never put over a name that does
  };

  // Checks `file` (replace_existing: a regular file that is not read-only and that the user may
  // write, else 75; create_new: 58 when the name exists), removes whatever stands at "scoretmp"
  // in its directory (75 when that cannot be done), creates "scoretmp" afresh and exclusively,
  // never through a link, and puts it on the free output `channel` of `channels`.
  Replacement(Channels& channels, const DirectoryLock& lock, const HostPath& file, Kind kind,
              int channel, FileSystem& fs = posix_file_system());
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Call once the channel has been written out and closed (close_all). replace_existing: gives
  // "scoretmp" the file's permission bits, owner and group as far as the system lets this user
  // set them, and its extended attributes (ACLs among them), flushes it and renames it over the
  // file. create_new: flushes it and renames it to the name only if that still does not exist
  // (58 otherwise). Then flushes the directory; the rename is the commit, so a failure of that
  // last flush is no failure of the replacement.
  void commit();

 private:
  void copy_attributes();

  FileSystem& fs_;
  const DirectoryLock& lock_;
  HostPath file_;
  Kind kind_;
  std::string temp_path_;
  int fd_ = -1;  // "scoretmp", open beside its channel for the attributes and the flush
  bool committed_ = false;
};

}  // namespace files
