// The table from (operation, errno) to run-time error code.
#include "files/error_map.h"

#include <cerrno>

#include "runtime/error.h"

namespace files {

namespace {

using runtime::ErrorCode;
using enum Operation;

// Turns an operation and an errno into a run-time error code in two passes: first over the rows
// that name both, then over one fallback row per operation. The operation is part of the key
// because one errno means different things at different steps: ENOENT is file_not_found for
// open_input but path_not_found for create. The tables are constant and no state is kept between
// calls, so a result depends on the two arguments alone.
struct FailureRow {
  Operation operation;
  int error;
  ErrorCode code;
};

// A hardware I/O error is a device error in every operation; a sharing or lock violation
// (EWOULDBLOCK, another copy's merge lock) is 70 wherever it can be met.
const FailureRow failure_table[] = {
    {open_input, ENOENT, runtime::file_not_found},
    {open_input, ENOTDIR, runtime::path_not_found},
    {open_input, EACCES, runtime::path_file_access_error},
    {open_input, EPERM, runtime::path_file_access_error},
    {open_input, EISDIR, runtime::path_file_access_error},
    {open_input, EWOULDBLOCK, runtime::permission_denied},
    {open_input, EIO, runtime::device_io_error},
    {open_input, ELOOP, runtime::path_file_access_error},

    {read, EWOULDBLOCK, runtime::permission_denied},
    {read, EIO, runtime::device_io_error},

    {write, ENOSPC, runtime::disk_full},
    {write, EDQUOT, runtime::disk_full},
    {write, EFBIG, runtime::disk_full},
    {write, EWOULDBLOCK, runtime::permission_denied},
    {write, EIO, runtime::device_io_error},

    {create, ENOENT, runtime::path_not_found},
    {create, ENOTDIR, runtime::path_not_found},
    {create, EACCES, runtime::path_file_access_error},
    {create, EPERM, runtime::path_file_access_error},
    {create, EROFS, runtime::path_file_access_error},
    {create, EISDIR, runtime::path_file_access_error},
    {create, EBUSY, runtime::path_file_access_error},
    {create, EEXIST, runtime::path_file_access_error},
    {create, ELOOP, runtime::path_file_access_error},
    {create, ENOSPC, runtime::too_many_files},
    {create, EDQUOT, runtime::too_many_files},
    {create, EIO, runtime::device_io_error},

    {replace, ENOENT, runtime::file_not_found},
    {replace, ENOTDIR, runtime::path_not_found},
    {replace, EEXIST, runtime::file_already_exists},
    {replace, EISDIR, runtime::path_file_access_error},
    {replace, EACCES, runtime::path_file_access_error},
    {replace, EPERM, runtime::path_file_access_error},
    {replace, EROFS, runtime::path_file_access_error},
    {replace, EBUSY, runtime::path_file_access_error},
    {replace, ELOOP, runtime::path_file_access_error},
    {replace, EXDEV, runtime::rename_across_disks},
    {replace, ENOSPC, runtime::disk_full},
    {replace, EDQUOT, runtime::disk_full},
    {replace, EWOULDBLOCK, runtime::permission_denied},
    {replace, EMFILE, runtime::too_many_files},
    {replace, ENFILE, runtime::too_many_files},
    {replace, EIO, runtime::device_io_error},

    {lock, ENOENT, runtime::path_not_found},
    {lock, ENOTDIR, runtime::path_not_found},
    {lock, EACCES, runtime::path_file_access_error},
    {lock, EPERM, runtime::path_file_access_error},
    {lock, EWOULDBLOCK, runtime::permission_denied},
    {lock, EMFILE, runtime::too_many_files},
    {lock, ENFILE, runtime::too_many_files},
};

// Keyed by operation alone, so it also catches errno values that nobody listed.
struct DefaultRow {
  Operation operation;
  ErrorCode code;
};

// The code of every failure the table does not name.
const DefaultRow default_table[] = {
    {open_input, runtime::file_not_found},          // no free handle above all
    {create, runtime::too_many_files},              // no free handle above all
    {read, runtime::path_file_access_error},
    {write, runtime::path_file_access_error},
    {replace, runtime::device_io_error},
    {lock, runtime::device_io_error},
};

}  // namespace

int error_code(Operation operation, int error) {
  for (const FailureRow& row : failure_table) {
    // No pair occurs twice in the table, so the order of its rows does not matter; a second row
    // for the same pair would never be reached.
    if (row.operation == operation && row.error == error) return row.code;
  }
  // Reached only when no row named the pair: create with EMFILE gives too_many_files here, and
  // lock with EIO gives device_io_error.
  for (const DefaultRow& row : default_table) {
    if (row.operation == operation) return row.code;
  }
  // Each operation in the enum has a default row, so this serves only a value without one; a new
  // operation needs its own row, or its unlisted failures end here.
  return runtime::illegal_function_call;
}

// Takes the errno by value, so later calls that change errno cannot alter the code. An `error` of
// 0 matches no specific row and still raises the operation's default.
void raise_failure(Operation operation, int error) {
  runtime::raise_error(error_code(operation, error));
}

}  // namespace files
