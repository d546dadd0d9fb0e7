// The listing of a score file, page by page, and the end-of-cycle prompt.
#include "app/listing_lines.h"
#include "app/program.h"
#include "runtime/program_end.h"

namespace app {
namespace {

// Prints the score file page by page, then asks whether to go on or quit. The file is read and its
// channel closed before any line is printed, so no wait for a key holds it open. The reset that
// ends a cycle also zeroes new_score_line, which the marker needs.
constexpr int last_entry_row = 20;
constexpr int prompt_row = 23;
constexpr std::string_view marker = " <-- score just entered";

}  // namespace

void Program::list_scores() {
  at(Place::list_scores);
  console_.clear_screen();
  read_score_file();
  channels_.close_all();
  console_.clear_screen();
  // "CHESS (filename:AB.gs)" becomes "CHESS (filename:AB)"; a header under 4 characters raises 5
  // before anything is printed.
  shorten_header(state_.line_table.header());
  console_.print_text(state_.line(1), true);
  console_.print_text(state_.line(2), true);
  // Here i counts file lines: the first score has i = 3 and number 1, so a new_score_line of 0
  // marks nothing.
  for_each_entry(state_.line_table,
                 [&](std::size_t i, std::string_view number, std::string_view line) {
                   // The marker on the score just entered.
                   if (i == state_.new_score_line) {
                     console_.print_texts(number, entry_colon, line, marker);
                   } else {
                     console_.print_texts(number, entry_colon, line);
                   }
                   if (console_.cursor_row() > last_entry_row) {
                     console_.move_cursor(prompt_row, 1);
                     console_.print_text("Press ENTER to continue", false);
                     wait_any_key();
                     console_.clear_screen();
                   }
                 });
}

void Program::end_of_cycle() {
  at(Place::end_of_cycle);
  console_.move_cursor(prompt_row, 1);
  console_.print_text("Press ENTER to continue, Q to quit", false);
  wait_for_key();
  if (state_.last_key == "Q") {
    console_.clear_screen();
    // Passes through run_levels uncaught to run(), which closes the files.
    throw runtime::EndProgram{};
  }
  clear_state();
}

}  // namespace app
