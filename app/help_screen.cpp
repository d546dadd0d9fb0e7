// The help screen shown at every start, and the key routine.
#include <array>
#include <string_view>

#include "app/program.h"
#include "app/text_rules.h"

namespace app {
namespace {

// Rows 2 to 23 of the help screen, one line each.
constexpr std::array<std::string_view, 22> HelpLines{
    "                           Tallymoor",
    "            A high-score keeper for the games of the Orvex handheld",
    "",
    "If you want this program to display in full screen, press ALT-ENTER now.",
    "",
    "This simple program will help Orvex owners to keep score of those games",
    "which Orvex is not keeping. Upon startup the program will ask you the",
    "filename. If not present, it will ask whether you want to create it.",
    "If yes, so respond that way and you can enter the first score.",
    "(I recommend short names. I use two letters file names, like wq for",
    "Wobble Quest for example. Later you can enter the actual name of the game",
    "which will be displayed along the scores.). If you enter a file name longer",
    "than 8 characters, the program will truncate it to the first 8 characters.",
    "The program will create file with the name you gave and will add a .gs",
    "extension to it. Later don't worry about that, don't enter it when the",
    "filename is asked. You can create as many score files as you wish,",
    "just make sure they are in the same folder as the orvtally.exe file",
    "(this one). The program will sort your scores from high to low.",
    "You can also just run the program and list the scores of any",
    "of the score files.",
    "If you want to delete a score file, you have to do it manually.",
    "",
};

}  // namespace

void Program::show_help() {
  runtime::Location::Scope scope(location_, index_of(Place::show_help));
  console_.clear_screen();
  console_.move_cursor(2, 1);
  for (std::string_view line : HelpLines) console_.print_text(line, true);
  console_.move_cursor(24, 1);
  console_.print_text("Press any key to continue", false);
  wait_any_key();
}

void Program::wait_for_key() {
  runtime::Location::Scope scope(location_, index_of(Place::wait_for_key));
  state_.last_key = upper_case(console_.wait_key().text());
}

// Calls poll_key until it gives a key, which is discarded.
void Program::wait_any_key() { console_.wait_key(); }

}  // namespace app
