// The command line of the directory listing: the errors of an interpreter that cannot start.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "runtime/error.h"

namespace {

TEST(StartFailureError, LackOfMemoryOrProcessesIs7AnythingElse5) {
  const struct {
    int err;
    int code;
  } cases[] = {
      {ENOMEM, runtime::out_of_memory},
      {EAGAIN, runtime::out_of_memory},
      {ENOENT, runtime::illegal_function_call},
      {EACCES, runtime::illegal_function_call},
      {ENOEXEC, runtime::illegal_function_call},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::start_failure_error(c.err), c.code) << "errno " << c.err;
  }
}

}  // namespace
