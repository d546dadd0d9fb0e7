// One round of editing at input_line, on the console's screen and keyboard.
#pragma once

#include <string>

#include "console/console.h"
#include "editor/line_editor.h"
#include "editor/line_view.h"

namespace console {

class LineSession {
 public:
  // Starts an empty line in overwrite mode at the console's cursor.
  explicit LineSession(Console& console)
      : console_(console), screen_(console.screen()), keys_(console.keys()), view_(screen_) {}

  // Edits until Enter and gives the typed line; the cursor then stands where it stood at Enter.
  // Characters typed ahead go into the line in batches of at most 16; those of redirected input
  // one at a time. While no key is waiting the screen is shown with the editor's cursor; at the
  // end of redirected input raises 62. The break key writes "*Break*" after the typed text, drops
  // the typeahead and ends the program (throws runtime::BreakEnd).
  std::string edit();

 private:
  keys::Key next_key();
  void put_batch();
  void redraw();
  [[noreturn]] void break_off();

  Console& console_;
  screen::Screen& screen_;
  keys::KeyInput& keys_;
  editor::LineView view_;
  editor::LineEditor editor_;
  std::string batch_;  // typed-ahead characters not yet in the line
};

}  // namespace console
