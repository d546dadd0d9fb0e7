// The answers to --help and --version, as data, and the writing of them.
#include "app/command_line.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <string>

namespace app {

constexpr std::string_view usage_text =
    "Usage: tallymoor [--help | --version]\n"
    "\n"
    "Keeps the high-score lists of the games of the Orvex handheld console in the\n"
    "score files of the current directory, on an 80x25 text screen (80x24 will do).\n"
    "It asks for a score file, offers to create it, takes a score, merges it into\n"
    "the file from the highest down and lists the scores with the new one marked.\n"
    "An empty file name lists the score files; Q at the file prompt or at the end\n"
    "of a listing ends the program.\n"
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
    "  NAME.gs    the score file of a game, read, created and replaced\n"
    "  scoretmp   a score file's new content during a merge, renamed over it\n"
    "The list of score files runs $COMSPEC /C \"dir *.gs\", or without COMSPEC\n"
    "/bin/sh -c \"dir *.gs\".\n"
    "\n"
    "With standard input redirected its bytes are the keys; with standard output\n"
    "redirected the program's text goes there.\n"
    "\n"
    "Exit status: 0, also after a failure the program reports on the screen;\n"
    "1 when --help or --version cannot write their text.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the name and version and exit\n"
    "Any other argument is ignored.\n";

constexpr std::string_view version_text = "tallymoor " TALLYMOOR_VERSION "\n";

namespace {

struct Option {
  std::string_view name;
  std::string_view answer;
};

constexpr std::array<Option, 2> Options{{
    {"--help", usage_text},
    {"--version", version_text},
}};

}  // namespace

std::optional<std::string_view> command_line_answer(int argc, const char* const argv[]) {
  const std::span<const char* const> args(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  for (const char* arg : args.subspan(args.empty() ? 0 : 1)) {
    for (const Option& option : Options) {
      if (arg == option.name) return option.answer;
    }
  }
  return std::nullopt;
}

int write_answer(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string message = std::string("tallymoor: write error: ") +
                                  (n < 0 ? std::strerror(errno) : "nothing written") + "\n";
      [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
      return 1;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace app
