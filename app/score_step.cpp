// The score step, reading a score file, and adding a score by merging it into the file.
#include "app/program.h"
#include "files/replacement.h"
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

// The score into the file at its place in descending order, then the listing. The file (the
// target of its links, when it is one) is replaced whole under its directory's merge lock: the
// file read is the file replaced, a failure at any point leaves the old or the new file, and
// another copy of the program cannot merge in between.
void Program::add_score() {
  at(Place::score_conversion);
  state_.new_score = numtext::store_single(numtext::parse_number(state_.score_text));
  at(Place::merge_read);
  {
    files::Replacement replacement(channels_, state_.score_file_name,
                                   files::Replacement::Kind::replace_existing, 1,
                                   options_.lock_wait);
    state_.line_table.read_all(channels_, 1);
    // The reading stops at a byte 1Ah; a file rewritten from its lines would lose what follows.
    if (channels_.data_after_end_mark(1)) runtime::raise_error(runtime::path_file_access_error);
    at(Place::merge_write);
    replacement.start_writing();
    merge_into();
    at(Place::merge_replace);
    replacement.commit();
  }
  list_scores();
}

// Lines 1 and 2 as they are; from line 3 on, the new score before the first line whose value is
// not greater than it, at most once. The lines go out as runs of the table's bytes, each run as
// soon as a line of it would not fit the channel's buffer, which is when writing the lines one by
// one would write out a block: so each block is written out, and can fail, after the same line
// as if every line were written by itself.
void Program::merge_into() {
  channels_.write_line(1, {state_.line(1)});
  channels_.write_line(1, {state_.line(2)});
  const LineTable& table = state_.line_table;
  const std::size_t line_count = table.size();
  const double new_score = state_.new_score;
  std::size_t run_first = 3;  // the first line not yet written
  std::size_t run_bytes = 0;  // the bytes of the lines from run_first on, up to line i
  std::size_t room = channels_.output_room(1);
  LineTable::Cursor lines = table.entries_from(3);
  for (std::size_t i = 3; i <= line_count; ++i) {
    const std::string_view line = lines.next();
    const double value = numtext::parse_number(line);
    if (!(value > new_score) && !state_.score_written) {
      channels_.write_bytes(1, table.run(run_first, i - 1));
      channels_.write_line(1, {state_.new_score});
      state_.score_written = true;
      state_.new_score_line = i;
      run_first = i;
      run_bytes = 0;
      room = channels_.output_room(1);
    }
    run_bytes += line.size() + 2;  // and CR LF
    if (run_bytes > room) {
      channels_.write_bytes(1, table.run(run_first, i));
      run_first = i + 1;
      run_bytes = 0;
      room = channels_.output_room(1);
    }
  }
  channels_.write_bytes(1, table.run(run_first, line_count));
}

}  // namespace app
