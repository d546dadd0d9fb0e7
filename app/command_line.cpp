// The options as data, the reading of the arguments, and the writing of an answer.
#include "app/command_line.h"

#include <array>
#include <span>

#include "app/result_stream.h"

namespace app {

constexpr std::string_view usage_line =
    "Usage: tallymoor [--list NAME|--best|--add NAME SCORE...|--create NAME GAME]\n";

constexpr std::string_view usage_text =
    "Usage: tallymoor [--list NAME|--best|--add NAME SCORE...|--create NAME GAME]\n"
    "\n"
    "Keeps the high-score lists of the games of the Orvex handheld console in the\n"
    "score files of the current directory, on an 80x25 text screen (80x24 will do).\n"
    "It asks for a score file, offers to create it, takes a score, merges it into\n"
    "the file from the highest down and lists the scores with the new one marked.\n"
    "An empty file name lists the score files; Q at the file prompt or at the end\n"
    "of a listing ends the program.\n"
    "\n"
    "Commands for scripts, without the screen; NAME is what the file prompt takes\n"
    "(cut to 8 characters, \".gs\" appended, found whatever its case):\n"
    "  --list NAME  print the lines the listing shows for NAME, every entry\n"
    "  --best       one line per score file: its name, best score, number of\n"
    "               scores and game, in the order of the names\n"
    "  --add NAME SCORE...\n"
    "               add each SCORE to NAME's file as the score prompt does and\n"
    "               print its place: \"wq.gs: 9000 is number 3 of 7\"\n"
    "  --create NAME GAME\n"
    "               create NAME's file for the game GAME, never over a file\n"
    "A command that fails says so in one line, \"tallymoor: FILE: cause\".\n"
    "\n"
    "Keys at a prompt:\n"
    "  Enter                  accept the line (in a key file or pipe, CR or LF)\n"
    "  Left, Right            one character (Right at the end types a blank)\n"
    "  Home, End              start, end of the line\n"
    "  Ctrl+Left, Ctrl+Right  previous, next word\n"
    "  Ctrl+End               delete to the end of the line\n"
    "  Esc                    delete the whole line\n"
    "  Backspace, Del         delete before, at the cursor\n"
    "  Tab                    blanks to the next multiple of 8\n"
    "  Ins                    insert mode on/off\n"
    "  Ctrl+T                 the function-key line on row 25 on/off\n"
    "  Ctrl+C                 *Break*, then a key ends the program\n"
    "\n"
    "Files, in the directory the program is started in:\n"
    "  NAME.gs    the score file of a game: read, created, and replaced whole in\n"
    "             one step when a score is added\n"
    "The list of score files runs $COMSPEC /C \"dir *.gs\", or without COMSPEC\n"
    "/bin/sh -c \"dir *.gs\".\n"
    "\n"
    "With standard input redirected its bytes are the keys, in the locale's\n"
    "character set; with standard output redirected the program's text goes there.\n"
    "\n"
    "Exit status: 0 after Q, the break key, the end of redirected input and a\n"
    "command that worked; 1 after a failure (the program's error report, a\n"
    "terminal that cannot be set up, a failed command, a text that cannot be\n"
    "written); 2 for an unknown option.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the name and version and exit\n";

constexpr std::string_view version_text = "tallymoor " TALLYMOOR_VERSION "\n";

namespace {

// An option that answers with a text, in its long and short forms.
struct Answer {
  std::string_view name;
  std::string_view short_name;
  std::string_view text;
};

constexpr std::array<Answer, 2> answers{{
    {"--help", "-h", usage_text},
    {"--version", "-V", version_text},
}};

}  // namespace

Invocation read_command_line(int argc, const char* const argv[]) {
  const std::span<const char* const> all(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  const std::span<const char* const> args = all.subspan(all.empty() ? 0 : 1);
  Invocation invocation;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!arg.starts_with('-')) continue;
    for (const Answer& answer : answers) {
      if (arg == answer.name || arg == answer.short_name) {
        invocation.kind = Invocation::Kind::answer;
        invocation.answer = answer.text;
        return invocation;
      }
    }
    const ScriptCommand* command = find_command(arg);
    const std::size_t given = args.size() - i - 1;
    if (command == nullptr || given < command->least_arguments ||
        given > command->most_arguments) {
      invocation.kind = Invocation::Kind::usage_error;
      return invocation;
    }
    invocation.kind = Invocation::Kind::command;
    invocation.command = command;
    invocation.arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return invocation;
  }
  return invocation;
}

int write_answer(int fd, std::string_view text) {
  ResultStream stream(fd);
  stream.write(text);
  return stream.finish(0);
}

}  // namespace app
