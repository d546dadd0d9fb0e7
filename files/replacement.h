// A score file's new content written whole beside it and put in its place in one step.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <string_view>

#include "files/channels.h"
#include "files/descriptor.h"
#include "files/directory_lock.h"
#include "files/file_system.h"
#include "files/lookup.h"

namespace files {

// One replacement, or creation, of the file a typed name stands for, as git's lock file owns
// its file's update: the name is looked up once, under the merge lock of the directory the file
// is in, and from then on everything goes through the descriptors found, the directory and the
// file read, never through a name looked up again. The new content goes to a temporary file in
// that directory that has no name while it is written (or, where the file system cannot make
// one, a name of its own, "scoretmp." and random characters, made exclusively); `commit` names
// it for the one instant of putting it in place. A failure anywhere before the commit, or the
// object's end without one, leaves the file as it was and no temporary file behind.
class Replacement {
 public:
  enum class Kind {
    replace_existing,  // the file exists; its trusted links are followed to the file replaced
    create_new,        // the file must not exist; it is never put over a name that does
  };

  // Looks `name` up (the name rules, then lookup.h) and takes the merge lock of its directory,
  // waiting up to `wait` (70 after it). replace_existing: a link at the name is followed (when
  // trusted, else 75) and the lock taken in its target's directory; the file must be a regular
  // file that is not read-only and that this user may write (75 otherwise, 53 when it does not
  // exist), and it is put on the free `channel` for reading. create_new: 58 when the name
  // exists in any form; the empty temporary file is put on `channel` for writing.
  Replacement(Channels& channels, std::string_view name, Kind kind, int channel,
              std::chrono::milliseconds wait = default_lock_wait);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // replace_existing, once the file is read: closes the reading and puts the empty temporary
  // file on the channel for writing the new content.
  void start_writing();

  // Writes out and closes the channel, then puts the new content in place. replace_existing:
  // gives it the permission bits, owner and group (as far as this user may set them; root
  // always can, so a failure fails the commit) and the extended attributes (ACLs among them) of
  // the file read, flushes it, and renames it over the file's name only if that name still is
  // the file read (75 otherwise). create_new: flushes it and links it at the name, which fails
  // with 58 when the name exists by then. Then flushes the directory; the rename or link is the
  // commit, so a failure of that last flush is no failure of the replacement.
  void commit();

 private:
  void lock_file_to_replace(Location location, std::chrono::milliseconds wait);
  void open_file_read();
  void lock_place_to_create(Location location, std::chrono::milliseconds wait);
  void make_temporary(mode_t mode);
  void attach_temporary();
  void copy_attributes();
  void put_in_place();
  int link_temporary(const char* name);
  void name_temporary();

  Channels& channels_;
  FileSystem& fs_;
  Kind kind_;
  int channel_;
  Location location_;       // the directory of the file, open for lookups
  std::string file_name_;   // the file's name in it, as found (or as created)
  Descriptor directory_;    // the same directory, open for its lock and its flush
  Descriptor file_;         // the file read
  struct stat file_info_ {};
  Descriptor temporary_;
  std::string temporary_name_;  // the temporary file's name while it has one
};

}  // namespace files
