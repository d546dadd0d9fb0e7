// Taking an error into the handler and leaving it.
#include "runtime/trap.h"

#include "runtime/error.h"

namespace runtime {

bool Trap::take(int code, int checkpoint) {
  if (!is_trappable(code) || !armed_ || handler_running_ || stopped_) return false;
  last_error_ = code;
  last_checkpoint_ = checkpoint;
  handler_running_ = true;
  return true;
}

void Trap::leave_handler() {
  last_error_ = 0;
  handler_running_ = false;
}

void Trap::clear() {
  last_error_ = 0;
  last_checkpoint_ = 0;
  handler_running_ = false;
}

}  // namespace runtime
