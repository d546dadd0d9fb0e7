// The program's one error handler, with the missing-file dialog.
#include "app/program.h"
#include "app/score_creation.h"
#include "runtime/error.h"

namespace app {

Program::Start Program::error_trap() {
  at(Place::error_trap);
  channels_.close_all();
  const bool existence_check_failed =
      trap_.last_checkpoint() == existence_checkpoint && trap_.last_error() != runtime::overflow &&
      trap_.last_error() != runtime::type_mismatch;
  if (existence_check_failed) {
    console_.clear_screen();
    console_.print_text("No such file. Do you want to create one (Y/N):", false);
    wait_for_key();
    if (state_.last_key != "Y") {
      channels_.close_all();
      return restart_program();
    }
    console_.print_text("", true);
    state_.game_name = console_.input_line("Actual name of the game:");
    create_score_file();
    channels_.close_all();
  }
  return resume_at(Start::existence_check);
}

// A new score file, put in place only when no file of the name exists: a file that exists but
// could not be opened keeps its scores (error 58).
void Program::create_score_file() {
  app::create_score_file(channels_, state_.score_file_name, state_.game_name, options_.lock_wait,
                         2);
}

}  // namespace app
