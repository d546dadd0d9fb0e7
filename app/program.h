// The main module: the program's entry, its main loop over the score files, its subroutines
// and its error handler, over the console and the file channels.
#pragma once

#include <chrono>
#include <string_view>

#include "app/places.h"
#include "app/program_state.h"
#include "console/console.h"
#include "files/channels.h"
#include "files/directory_lock.h"
#include "runtime/program_text.h"
#include "runtime/trap.h"

namespace app {

struct ProgramOptions {
  // How long a merge waits for another copy's lock on the score file's directory.
  std::chrono::milliseconds lock_wait = files::default_lock_wait;
};

class Program {
 public:
  Program(console::Console& console, files::Channels& channels, ProgramOptions options = {});

  // Runs the program to its end; the exit status: 0 after every end the user chose (Q, the
  // break key, the end of redirected input), 1 after the fatal report.
  int run();

  const ProgramState& state() const { return state_; }
  const runtime::Trap& trap() const { return trap_; }

 private:
  // Where the main level goes on: from the entry, or at the existence check (checkpoint 50).
  enum class Start { entry, existence_check };

  // Levels and ways out.
  void run_levels();
  Start take_error(int code);
  void main_level(Start start);
  Start resume_at(Start start);
  Start restart_program();
  void clear_state();
  int end_program();
  void fatal_report(int code);
  void report_line(int code);
  void shared_end();
  void close_files_at_end();
  void closing_sequence();

  // The steps of the program.
  void at(Place place) { location_.set(index_of(place)); }
  void show_help();
  void wait_for_key();
  void file_prompt();
  void list_files();
  void score_step();
  void read_score_file();
  void add_score();
  void list_scores();
  void end_of_cycle();
  Start error_trap();
  void create_score_file();
  void wait_any_key();

  console::Console& console_;
  files::Channels& channels_;
  ProgramOptions options_;
  ProgramState state_;
  runtime::Trap trap_;
  runtime::ProgramText text_;
  runtime::Location location_;
};

}  // namespace app
