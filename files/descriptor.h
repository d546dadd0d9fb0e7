// An open file descriptor with one owner, closed through the file system seam when the owner
// goes: the edge's one owning descriptor.
#pragma once

#include "posix/descriptor.h"

namespace files {

using Descriptor = posix::Descriptor;

}  // namespace files
