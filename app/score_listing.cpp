// The listing of a score file, page by page, and the end-of-cycle prompt.
#include "app/entry_number.h"
#include "app/program.h"
#include "runtime/error.h"
#include "runtime/program_end.h"

namespace app {
namespace {

constexpr std::size_t header_cut = 4;  // the extension ".gs" and the closing ")"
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
  // The header without the file's extension: its first (length - 4) characters and ")".
  std::string& header = state_.line_table.header();
  if (header.size() < header_cut) runtime::raise_error(runtime::illegal_function_call);
  header.resize(header.size() - header_cut);
  header += ')';
  console_.print_text(state_.line(1), true);
  console_.print_text(state_.line(2), true);
  EntryNumber number;  // of entry i, i - 2
  LineTable::Cursor entries = state_.line_table.entries_from(3);
  for (std::size_t i = 3; i + 1 <= state_.line_count; ++i, number.advance()) {
    // "n :line", and the marker on the score just entered.
    const std::string_view line = entries.next();
    if (i == state_.new_score_line) {
      console_.print_texts(number.text(), ":", line, marker);
    } else {
      console_.print_texts(number.text(), ":", line);
    }
    if (console_.cursor_row() > last_entry_row) {
      console_.move_cursor(prompt_row, 1);
      console_.print_text("Press ENTER to continue", false);
      wait_any_key();
      console_.clear_screen();
    }
  }
}

void Program::end_of_cycle() {
  at(Place::end_of_cycle);
  console_.move_cursor(prompt_row, 1);
  console_.print_text("Press ENTER to continue, Q to quit", false);
  wait_for_key();
  if (state_.last_key == "Q") {
    console_.clear_screen();
    throw runtime::EndProgram{};
  }
  clear_state();
}

}  // namespace app
