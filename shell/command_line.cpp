// The interpreter's command line, and the errors of a failed start.
#include "shell/command_line.h"

#include <cerrno>

#include "runtime/error.h"

namespace shell {

std::vector<std::string> interpreter_argv(const char* comspec, std::string_view command) {
  if (comspec != nullptr) return {comspec, "/C", std::string(command)};
  return {"/bin/sh", "-c", std::string(command)};
}

int start_failure_error(int err) {
  return err == ENOMEM || err == EAGAIN ? runtime::out_of_memory : runtime::illegal_function_call;
}

}  // namespace shell
