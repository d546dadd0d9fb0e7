// The error trap's state: whether a handler is armed, whether it runs, and the error it handles.
#pragma once

namespace runtime {

class Trap {
 public:
  void arm() { armed_ = true; }
  void disarm() { armed_ = false; }
  bool armed() const { return armed_; }
  bool handler_running() const { return handler_running_; }
  int last_error() const { return last_error_; }
  int last_checkpoint() const { return last_checkpoint_; }

  // Takes an error raised at `checkpoint` when it is trappable, a handler is armed and none
  // runs: records it and marks the handler running. False when the error is not taken.
  bool take(int code, int checkpoint);

  // The handler leaves to continue the program: errors are trapped again. The last checkpoint
  // keeps its value until the next error.
  void leave_handler();

  // Back to no error, no checkpoint, no handler running; armed or not as before.
  void clear();

  // From the program's end on, no error is handed to the handler any more.
  void stop() { stopped_ = true; }

 private:
  bool armed_ = false;
  bool stopped_ = false;
  bool handler_running_ = false;
  int last_error_ = 0;
  int last_checkpoint_ = 0;
};

}  // namespace runtime
