// The display seam: where the screen model is drawn (a terminal, nowhere, a test recorder).
#pragma once

#include "screen/screen.h"

namespace display {

class Display {
 public:
  virtual ~Display() = default;

  // Brings what is shown up to date with `screen`: only the cells that changed, the cursor, its
  // visibility and shape, and the beeps since the last call, in one write. Called at every point
  // where the program waits.
  virtual void present(const screen::Screen& screen) = 0;

  // Puts the terminal in the mode it had at start while a child program runs (`suspend`), and
  // back into the program's mode afterwards (`resume`, which also forgets what it knew is on the
  // terminal, since the child wrote to it). Meanwhile the keyboard's signals (SIGINT, SIGQUIT),
  // which that mode sends again, are ignored.
  virtual void suspend() = 0;
  virtual void resume() = 0;

  // A descriptor that becomes readable when the display wants present() again (the terminal
  // was resized, or the program went on after a stop), for the key reader to wake on; -1 when
  // there is none.
  virtual int wake_fd() const { return -1; }

  // Gives the terminal back as it was found: its mode, a visible cursor of the shape it had.
  // Safe to call more than once.
  virtual void restore() = 0;
};

// A display that shows nothing: for runs with no terminal at all.
class NullDisplay final : public Display {
 public:
  void present(const screen::Screen&) override {}
  void suspend() override {}
  void resume() override {}
  void restore() override {}
};

}  // namespace display
