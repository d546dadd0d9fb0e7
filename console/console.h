// The console as the program sees it: the screen, the keyboard, the line editor and the command
// interpreter, with standard output redirection. Everything the program shows or reads goes
// through here.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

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
  Console(KeyInput& keys, Display& display, TextSink* redirected = nullptr,
          ProgramRunner* programs = nullptr);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  KeyInput& keys() { return keys_; }
  bool output_redirected() const { return redirected_ != nullptr; }
  // True when neither standard input nor standard output is redirected.
  bool interactive() const { return keys_.is_keyboard() && redirected_ == nullptr; }

  // The screen operations of the program.
  void print_text(std::string_view text, bool line_end);
  void print_number(float value, bool line_end);
  // print_text of each of `texts` (string views, or what converts to one), the last one with a
  // line end: a line of fields, which redirected output takes in one piece. Their number, and
  // the lengths of the constant ones, are known where the line is printed.
  template <typename... Texts>
  void print_texts(const Texts&... texts) {
    if (redirected_ != nullptr) {
      const std::size_t size = (std::string_view(texts).size() + ... + 2);  // and CR LF
      if (size <= max_pending_output - pending_size_) {
        char* end = pending_output_.get() + pending_size_;
        ((end = put_text(end, std::string_view(texts))), ...);
        end[0] = '\r';
        end[1] = '\n';
        pending_size_ += size;
        return;
      }
    }
    print_texts_otherwise({std::string_view(texts)...});
  }
  void clear_screen();
  void move_cursor(int row, int col);
  int cursor_row() const { return screen_.cursor_row(); }

  // Takes one waiting key, or the empty key; never waits. At the end of redirected standard
  // input it ends the program (throws runtime::EndProgram). A typed character that code page
  // 437 lacks is taken and gives the empty key.
  Key poll_key();
  // Takes one waiting key, or the empty key; never waits. Every key poll_key and input_line
  // take passes here: a line feed of redirected input is Enter, unless it directly follows a
  // carriage return, when it is taken and gives the empty key (CR LF is one Enter).
  Key take_key();
  // Calls poll_key until it gives a key, drawing the screen and sleeping while none is waiting.
  Key wait_key();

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
  // Redirected text waits for the next idle point, but never more than this much of it: a
  // listing of a large file, which has no pages when redirected, would otherwise be held whole.
  static constexpr std::size_t max_pending_output = 64 * 1024;

  // Copies `text` to `to` and gives the end of the copy. The few bytes of a listing entry's
  // texts go without a call, in two overlapping pieces.
  static char* put_text(char* to, std::string_view text) {
    const std::size_t count = text.size();
    if (count >= 8 && count <= 16) {
      std::memcpy(to, text.data(), 8);
      std::memcpy(to + count - 8, text.data() + count - 8, 8);
    } else if (count >= 4 && count < 8) {
      std::memcpy(to, text.data(), 4);
      std::memcpy(to + count - 4, text.data() + count - 4, 4);
    } else if (count >= 2 && count < 4) {
      std::memcpy(to, text.data(), 2);
      std::memcpy(to + count - 2, text.data() + count - 2, 2);
    } else if (count == 1) {
      *to = text[0];
    } else if (count != 0) {
      std::memcpy(to, text.data(), count);
    }
    return to + count;
  }

  void print_texts_otherwise(std::initializer_list<std::string_view> texts);
  void write_redirected(std::string_view bytes);
  void write_pending();

  Screen screen_;
  KeyInput& keys_;
  Display& display_;
  TextSink* redirected_;
  ProgramRunner* programs_;
  // Redirected text not yet written, max_pending_output bytes of room; written out when full
  // and at every idle point.
  std::unique_ptr<char[]> pending_output_;
  std::size_t pending_size_ = 0;
  bool after_carriage_return_ = false;  // the last key taken from redirected input was CR
};

}  // namespace console
