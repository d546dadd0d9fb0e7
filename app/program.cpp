// The program's levels: the main level, the handler's level on top of it, the reset and restart,
// and every way the program ends.
#include "app/program.h"

#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "runtime/error.h"
#include "runtime/fatal_report.h"
#include "runtime/program_end.h"

namespace app {
namespace {

// The brief pause before the closing sequence waits for its key.
constexpr std::chrono::milliseconds closing_pause{150};

}  // namespace

Program::Program(console::Console& console, files::Channels& channels, ProgramOptions options)
    : console_(console),
      channels_(channels),
      options_(options),
      text_(place_count, checkpoint_table) {}

int Program::run() {
  try {
    run_levels();
  } catch (const runtime::RuntimeError& e) {
    // Not taken by the trap: not armed, not trappable, or raised while the handler ran.
    fatal_report(e.code());
    return EXIT_FAILURE;
  } catch (const std::bad_alloc&) {
    fatal_report(runtime::out_of_string_space);
    return EXIT_FAILURE;
  } catch (const runtime::EndProgram&) {
    return end_program();
  } catch (const runtime::BreakEnd&) {
    shared_end();
  }
  return EXIT_SUCCESS;
}

// The main level runs until an error; the trap takes it to the handler, which runs as a level
// of its own on top of the main level and whose way out says where the main level goes on. Memory
// running out for texts is the program's own error 14. An error the trap does not take leaves
// to run().
void Program::run_levels() {
  Start start = Start::entry;
  for (;;) {
    try {
      main_level(start);
    } catch (const runtime::RuntimeError& e) {
      start = take_error(e.code());
    } catch (const std::bad_alloc&) {
      start = take_error(runtime::out_of_string_space);
    }
  }
}

// Hands error `code` of the step at the current place to the handler; one the trap does not take
// goes on up as it is.
Program::Start Program::take_error(int code) {
  if (!trap_.take(code, text_.checkpoint_of(location_.current()))) {
    throw runtime::RuntimeError(code);
  }
  return error_trap();
}

void Program::main_level(Start start) {
  if (start == Start::entry) {
    at(Place::entry);
    trap_.arm();
    show_help();
  } else {
    score_step();
  }
  for (;;) {
    file_prompt();
    score_step();
  }
}

// Leaves the handler; the main level goes on at `start`, every variable as it is.
Program::Start Program::resume_at(Start start) {
  trap_.leave_handler();
  return start;
}

Program::Start Program::restart_program() {
  clear_state();
  trap_.disarm();
  return Start::entry;
}

void Program::clear_state() {
  channels_.close_all();
  state_ = ProgramState{};
  trap_.clear();
}

// Q, or the end of redirected input: files closed, the console given back. A failure to close
// is told by the fatal report.
int Program::end_program() {
  trap_.stop();
  try {
    channels_.close_all();
  } catch (const runtime::RuntimeError& e) {
    fatal_report(e.code());
    return EXIT_FAILURE;
  }
  console_.restore();
  return EXIT_SUCCESS;
}

void Program::fatal_report(int code) {
  trap_.stop();
  report_line(code);
  shared_end();
}

// The report's line from the cursor on, with a line end before and after it.
void Program::report_line(int code) {
  const int place = location_.current();
  console_.write_line_end();
  console_.write_at_cursor(runtime::fatal_report_line(
      code, {text_.checkpoint_of(place), module_name, module_segment, place_address(place)}));
  console_.write_line_end();
}

// The end all reports share: no more trapping, files closed, the closing sequence when
// nothing is redirected, the console given back.
void Program::shared_end() {
  trap_.stop();
  close_files_at_end();
  if (console_.interactive()) closing_sequence();
  console_.restore();
}

// A failure while closing gives one more report line; each failure frees its channel.
void Program::close_files_at_end() {
  for (;;) {
    try {
      channels_.close_all();
      return;
    } catch (const runtime::RuntimeError& e) {
      report_line(e.code());
    }
  }
}

void Program::closing_sequence() {
  console_.write_line_end();
  console_.write_at_cursor(runtime::hit_any_key);
  console_.present();
  std::this_thread::sleep_for(closing_pause);
  console_.keys().discard_typeahead();
  try {
    console_.wait_key();
  } catch (const runtime::EndProgram&) {
    // The keyboard went away: there is nothing left to wait for.
  }
  console_.write_line_end();
}

}  // namespace app
