// The run-time error an action raises, for tests of failures.
#pragma once

#include <cctype>
#include <string>

#include "runtime/error.h"

namespace files_test {

// The code of the run-time error `action` raises, or 0 when it completes.
int error_of(auto&& action) {
  try {
    action();
  } catch (const runtime::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

// A label made into a valid test name.
inline std::string test_name(std::string label) {
  for (char& c : label)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return label;
}

}  // namespace files_test
