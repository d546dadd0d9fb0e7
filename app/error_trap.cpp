// The program's one error handler, with the missing-file dialog.
#include <algorithm>

#include "app/program.h"
#include "files/replacement.h"
#include "runtime/error.h"

namespace app {

namespace {

// `text` without its bytes 1Ah, which would end the data of the file the text is written to.
std::string without_end_marks(std::string_view text) {
  std::string kept(text);
  kept.erase(std::remove(kept.begin(), kept.end(), files::Channels::end_of_file_mark), kept.end());
  return kept;
}

}  // namespace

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

// A new score file of header, separator and sentinel, written whole beside its name and put in
// place only when no file of the name exists: a file that exists but could not be opened keeps
// its scores (error 58), and a kill at any moment leaves no file or the complete one.
void Program::create_score_file() {
  files::Replacement creation(channels_, state_.score_file_name,
                              files::Replacement::Kind::create_new, 2, options_.lock_wait);
  const std::string game_name = without_end_marks(state_.game_name);
  channels_.write_line(2, {game_name, " (filename:", state_.score_file_name, ")"});
  channels_.write_line(2, {"====================="});
  channels_.write_line(2, {"1"});
  creation.commit();
}

}  // namespace app
