// The score step, reading a score file, and adding a score by merging it into the file.
#include "app/program.h"
#include "app/score_merge.h"
#include "numtext/parse_number.h"
#include "numtext/store_single.h"
#include "runtime/error.h"

namespace app {

void Program::score_step() {
  at(Place::existence_check);
  channels_.open_input(state_.score_file_name, 1);
  channels_.close_all();
  state_.score_written = false;
  state_.new_score_line = 0;
  at(Place::score_prompt);
  state_.score_text = console_.input_line("Score (or ENTER for list of scores):");
  if (state_.score_text.empty()) {
    list_scores();
  } else {
    add_score();
  }
  end_of_cycle();
}

// The score file afresh, for the listing.
void Program::read_score_file() {
  channels_.open_input(state_.score_file_name, 1);
  state_.line_table.read_all(channels_, 1);
}

// The score into the file at its place in descending order, then the listing.
void Program::add_score() {
  at(Place::score_conversion);
  state_.new_score = numtext::store_single(numtext::parse_number(state_.score_text));
  at(Place::merge_read);
  const MergeResult merged =
      add_to_score_file(channels_, state_.score_file_name, state_.new_score, options_.lock_wait,
                        state_.line_table, [this](MergeStep step) {
                          at(step == MergeStep::write ? Place::merge_write : Place::merge_replace);
                        });
  state_.new_score_line = merged.new_score_line;
  state_.score_written = merged.new_score_line != 0;
  list_scores();
}

}  // namespace app
