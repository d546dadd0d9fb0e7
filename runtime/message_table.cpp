// The text of every error code, and raise_error.
#include "runtime/error.h"

#include <algorithm>
#include <array>

namespace runtime {
namespace {

// Pairs error codes with their texts and throws the exception that carries a code. The exception
// holds only the number, and its text is looked up when what() is called. A code without an entry
// can therefore still be raised, and reads as "Unprintable error".
struct Message {
  int code;
  std::string_view text;
};

// The lookup is linear and takes the first match, so entries may stand in any order, but a second
// one for the same code would never be found.
constexpr std::array message_table{
    Message{illegal_function_call, "Illegal function call"},
    Message{overflow, "Overflow"},
    Message{out_of_memory, "Out of memory"},
    Message{type_mismatch, "Type mismatch"},
    Message{out_of_string_space, "Out of string space"},
    Message{device_timeout, "Device timeout"},
    Message{device_fault, "Device fault"},
    Message{out_of_paper, "Out of paper"},
    Message{bad_file_name_or_number, "Bad file name or number"},
    Message{file_not_found, "File not found"},
    Message{bad_file_mode, "Bad file mode"},
    Message{file_already_open, "File already open"},
    Message{device_io_error, "Device I/O error"},
    Message{file_already_exists, "File already exists"},
    Message{disk_full, "Disk full"},
    Message{input_past_end, "Input past end of file"},
    Message{bad_file_name, "Bad file name"},
    Message{too_many_files, "Too many files"},
    Message{device_unavailable, "Device unavailable"},
    Message{permission_denied, "Permission denied"},
    Message{disk_not_ready, "Disk not ready"},
    Message{disk_media_error, "Disk-media error"},
    Message{rename_across_disks, "Rename across disks"},
    Message{path_file_access_error, "Path/File access error"},
    Message{path_not_found, "Path not found"},
    Message{out_of_stack_space, "Out of stack space"},
    Message{string_space_corrupt, "String space corrupt"},
};

}  // namespace

std::string_view message_text(int code) {
  auto it = std::find_if(message_table.begin(), message_table.end(),
                         [code](const Message& m) { return m.code == code; });
  return it == message_table.end() ? std::string_view("Unprintable error") : it->text;
}

// data() works as a C string because message_text returns views of whole string literals,
// zero-terminated and never freed; a text built at run time would break this.
const char* RuntimeError::what() const noexcept { return message_text(code_).data(); }

void raise_error(int code) { throw RuntimeError(code); }

}  // namespace runtime
