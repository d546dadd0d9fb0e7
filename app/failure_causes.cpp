// The plain words for each error a command can meet.
#include "app/failure_causes.h"

#include <algorithm>
#include <array>

#include "runtime/error.h"

namespace app {
namespace {

struct Cause {
  int code;
  std::string_view words;
};

// A header shorter than 4 characters is the one illegal function call of the listing.
constexpr std::array failure_causes{
    Cause{runtime::file_not_found, "no such score file"},
    Cause{runtime::path_not_found, "no such directory"},
    Cause{runtime::path_file_access_error, "permission denied, or not a regular file"},
    Cause{runtime::permission_denied, "another copy of tallymoor holds the lock"},
    Cause{runtime::disk_full, "the disk is full"},
    Cause{runtime::device_io_error, "input/output error"},
    Cause{runtime::bad_file_name, "not a file name the program takes"},
    Cause{runtime::bad_file_name_or_number, "not a file name the program takes"},
    Cause{runtime::device_unavailable, "no such drive (the one drive is C:)"},
    Cause{runtime::too_many_files, "too many files open"},
    Cause{runtime::out_of_string_space, "out of memory"},
    Cause{runtime::file_already_exists, "a file of that name exists"},
    Cause{runtime::overflow, "the score is too large"},
    Cause{runtime::type_mismatch, "the score's type character does not fit its number"},
    Cause{runtime::illegal_function_call,
          "not a score file (its first line is shorter than 4 characters)"},
};

}  // namespace

std::string_view cause_of(int code) {
  const auto found = std::find_if(failure_causes.begin(), failure_causes.end(),
                                  [code](const Cause& c) { return c.code == code; });
  return found == failure_causes.end() ? runtime::message_text(code) : found->words;
}

}  // namespace app
