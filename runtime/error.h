// Run-time errors: every failure of a service is a numbered code raised as an exception.
#pragma once

#include <exception>
#include <string_view>

namespace runtime {

// The codes the services raise. Codes 1 to 255 can be trapped by the program's handler.
enum ErrorCode : int {
  illegal_function_call = 5,
  overflow = 6,
  out_of_memory = 7,
  type_mismatch = 13,
  out_of_string_space = 14,
  device_timeout = 24,
  device_fault = 25,
  out_of_paper = 27,
  bad_file_name_or_number = 52,
  file_not_found = 53,
  bad_file_mode = 54,
  file_already_open = 55,
  device_io_error = 57,
  file_already_exists = 58,
  disk_full = 61,
  input_past_end = 62,
  bad_file_name = 64,
  too_many_files = 67,
  device_unavailable = 68,
  permission_denied = 70,
  disk_not_ready = 71,
  disk_media_error = 72,
  rename_across_disks = 74,
  path_file_access_error = 75,
  path_not_found = 76,
  // Conditions that are never trapped; they have no code the handler could see.
  out_of_stack_space = 256,
  string_space_corrupt = 257,
};

// True for the codes the error trap may hand to the program's handler.
constexpr bool is_trappable(int code) { return code >= 1 && code <= 255; }

// The exception that carries a run-time error up to the level that takes it.
class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(int code) : code_(code) {}
  int code() const { return code_; }
  const char* what() const noexcept override;

 private:
  int code_;
};

// Abandons the step in progress with error `code`; never returns.
[[noreturn]] void raise_error(int code);

// The message of `code`, or "Unprintable error" for a code without one.
std::string_view message_text(int code);

}  // namespace runtime
