// The run-time error for each failure of the file system, by operation and errno.
#pragma once

namespace files {

// The file-system steps whose failures are told apart.
enum class Operation {
  open_input,   // opening an existing file for reading, and following its links
  read,         // fetching a block
  write,        // writing out a block, closing an output file
  create,       // removing a leftover "scoretmp" and creating it afresh
  replace,      // giving "scoretmp" the file's attributes, flushing it, putting it in place
  lock,         // opening and locking the directory of a score file
};

// The error code for `error` (an errno value) met during `operation`.
int error_code(Operation operation, int error);

// Raises the error for `error` (an errno value) met during `operation`; never returns.
[[noreturn]] void raise_failure(Operation operation, int error);

}  // namespace files
