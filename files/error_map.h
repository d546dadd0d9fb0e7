// The run-time error for each failure of the file system, by operation and errno.
#pragma once

namespace files {

// The file-system steps whose failures are told apart.
enum class Operation {
  open_input,   // opening an existing file for reading
  open_output,  // opening or creating a file for writing
  read,         // fetching a block
  write,        // writing out a block, emptying the file before it, closing an output file
  remove,       // deleting one file
  rename,       // rename_file
  replace,      // replace_file: flushing the temporary file, renaming it over the target
  lock,         // opening and locking the directory of a score file
};

// The error code for `error` (an errno value) met during `operation`.
int error_code(Operation operation, int error);

// Raises the error for `error` (an errno value) met during `operation`; never returns.
[[noreturn]] void raise_failure(Operation operation, int error);

}  // namespace files
