// The console as the program sees it: the screen, the keyboard, the line editor and the command
// interpreter, with standard output redirection. Everything the program shows or reads goes
// through here.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/redirected_output.h"
#include "display/display.h"
#include "display/text_sink.h"
#include "editor/line_editor.h"
#include "keys/key.h"
#include "keys/key_input.h"
#include "screen/screen.h"
#include "shell/program_runner.h"

namespace console {

class Console {
 public:
  // `redirected` is null when standard output is the screen; `programs` runs the command
  // interpreter, and is null where no child program can be started (run_shell then fails as for
  // an interpreter that cannot start).
  Console(keys::KeyInput& keys, display::Display& display, display::TextSink* redirected = nullptr,
          shell::ProgramRunner* programs = nullptr);

  screen::Screen& screen() { return screen_; }
  const screen::Screen& screen() const { return screen_; }
  keys::KeyInput& keys() { return keys_; }
  bool output_redirected() const { return redirected_.has_value(); }
  // True when neither standard input nor standard output is redirected.
  bool interactive() const { return keys_.is_keyboard() && !redirected_; }

  // The screen operations of the program.
  void print_text(std::string_view text, bool line_end);
  void print_number(float value, bool line_end);
  // print_text of each of `texts` (string views, or what converts to one), the last one with a
  // line end: a line of fields, which redirected output takes in one piece (add_line).
  template <typename... Texts>
  void print_texts(const Texts&... texts) {
    if (redirected_) {
      redirected_->add_line(texts...);
      return;
    }
    print_texts_on_screen({std::string_view(texts)...});
  }
  void clear_screen();
  void move_cursor(int row, int col);
  int cursor_row() const { return screen_.cursor_row(); }

  // Takes one waiting key, or the empty key; never waits. At the end of redirected standard
  // input it ends the program (throws runtime::EndProgram). A typed character that code page
  // 437 lacks is taken and gives the empty key.
  keys::Key poll_key();
  // Takes one waiting key, or the empty key; never waits. Every key poll_key and input_line
  // take passes here: a line feed of redirected input is Enter, unless it directly follows a
  // carriage return, when it is taken and gives the empty key (CR LF is one Enter).
  keys::Key take_key();
  // Calls poll_key until it gives a key, drawing the screen and sleeping while none is waiting.
  keys::Key wait_key();

  // Writes `prompt` from the cursor, lets the user edit one line and gives its one text field;
  // a line with no single field is answered with "Redo from start" and asked for again.
  std::string input_line(std::string_view prompt);

  // Runs `command` through the command interpreter and waits for it, with the cursor shown and
  // the child's output drawn on the screen as it comes; error 5 for a command of more than 124
  // bytes. The terminal is the child's meanwhile and the program's again on every way out.
  void run_shell(std::string_view command);

  // Writes bytes as the operating system's console output does: from the cursor on, byte by
  // byte, with no placement rule; to standard output when it is redirected. Used by the prompts
  // and the reports at the end.
  void write_at_cursor(std::string_view text);
  // The console's line end: column 1 of the next row, or CR LF to redirected standard output.
  void write_line_end();

  // An idle point: the display catches up with the screen and redirected output is written.
  void present();

  // Gives the console back at the end of the program: a function-key line that is on is erased,
  // the screen shown once more, and the terminal given back as it was found.
  void restore();

 private:
  void print_texts_on_screen(std::initializer_list<std::string_view> texts);

  screen::Screen screen_;
  keys::KeyInput& keys_;
  display::Display& display_;
  // Standard output when it is redirected: written out when its batch is full and at every idle
  // point.
  std::optional<RedirectedOutput> redirected_;
  shell::ProgramRunner* programs_;
  bool after_carriage_return_ = false;  // the last key taken from redirected input was CR
};

}  // namespace console
