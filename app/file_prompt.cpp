// The first steps of a cycle: the file prompt, the directory listing, quitting, the file name.
#include "app/program.h"
#include "app/score_file_name.h"
#include "app/text_rules.h"
#include "runtime/program_end.h"

namespace app {

void Program::file_prompt() {
  for (;;) {
    at(Place::file_prompt);
    console_.clear_screen();
    console_.print_text("Name of the score file (or Q to quit,ENTER for list of files)", true);
    state_.score_file_name =
        console_.input_line("8 letters or less please. Don't write the extension .gs -->");
    cut_to_name_length(state_.score_file_name);
    if (state_.score_file_name.empty()) {
      list_files();
      continue;
    }
    if (upper_case(state_.score_file_name) == "Q") {
      at(Place::quitting);
      console_.clear_screen();
      throw runtime::EndProgram{};
    }
    at(Place::append_extension);
    append_extension(state_.score_file_name);
    return;
  }
}

// The score files of the directory, through the command interpreter; any key goes back.
void Program::list_files() {
  at(Place::directory_listing);
  console_.clear_screen();
  console_.run_shell("dir *.gs");
  console_.print_text("", true);
  console_.print_text("Press ENTER to continue", false);
  wait_any_key();
}

}  // namespace app
