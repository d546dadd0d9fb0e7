// The run-time error of each file-system failure, by the step it is met in: one table.
#include <gtest/gtest.h>

#include <cerrno>

#include "files/error_map.h"
#include "runtime/error.h"

namespace files_test {
namespace {

using files::Operation;

// Checks files::error_code against a table of expected answers, each row giving a step, an errno
// value and the run-time error it must become. The step matters as much as the errno: ENOSPC is
// disk_full when writing or replacing but too_many_files when creating, and EMFILE is
// file_not_found when opening for input but too_many_files when creating. The test walks the rows
// in turn and touches no files.
struct CodeCase {
  Operation operation;
  int error;
  int code;
};

// What a user's failure is called, step by step; the last row of each step is its default.
const CodeCase code_cases[] = {
    {Operation::open_input, ENOENT, runtime::file_not_found},
    {Operation::open_input, ENOTDIR, runtime::path_not_found},
    {Operation::open_input, EACCES, runtime::path_file_access_error},
    {Operation::open_input, ELOOP, runtime::path_file_access_error},
    {Operation::open_input, EWOULDBLOCK, runtime::permission_denied},
    {Operation::open_input, EIO, runtime::device_io_error},
    {Operation::open_input, EMFILE, runtime::file_not_found},
    {Operation::read, EIO, runtime::device_io_error},
    {Operation::read, EACCES, runtime::path_file_access_error},
    {Operation::write, ENOSPC, runtime::disk_full},
    {Operation::write, EDQUOT, runtime::disk_full},
    {Operation::write, EFBIG, runtime::disk_full},
    {Operation::write, EIO, runtime::device_io_error},
    {Operation::write, EACCES, runtime::path_file_access_error},
    {Operation::create, ENOENT, runtime::path_not_found},
    {Operation::create, EPERM, runtime::path_file_access_error},
    {Operation::create, EISDIR, runtime::path_file_access_error},
    {Operation::create, ENOSPC, runtime::too_many_files},
    {Operation::create, EMFILE, runtime::too_many_files},
    {Operation::replace, EEXIST, runtime::file_already_exists},
    {Operation::replace, EXDEV, runtime::rename_across_disks},
    {Operation::replace, ENOSPC, runtime::disk_full},
    {Operation::replace, EPERM, runtime::path_file_access_error},
    {Operation::replace, EINVAL, runtime::device_io_error},
    {Operation::lock, EWOULDBLOCK, runtime::permission_denied},
    {Operation::lock, ENOENT, runtime::path_not_found},
    {Operation::lock, EINTR, runtime::device_io_error},
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row. The message
// gives the step as its number in the enumeration, since a scoped enumeration cannot be streamed
// directly, followed by the errno value.
TEST(ErrorMap, EachFailureByStep) {
  for (const CodeCase& c : code_cases)
    EXPECT_EQ(files::error_code(c.operation, c.error), c.code)
        << static_cast<int>(c.operation) << " " << c.error;
}

}  // namespace
}  // namespace files_test
