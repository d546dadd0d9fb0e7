// The keyboard seam: where keys come from (a terminal, redirected standard input, a test script).
#pragma once

#include "keys/key.h"

namespace keys {

class KeyInput {
 public:
  virtual ~KeyInput() = default;

  // Takes the oldest waiting key; the empty key when none is waiting, or when the key taken has
  // no code and is dropped. Never blocks.
  virtual Key poll() = 0;

  // Blocks until poll() may have something new to give: input arrived, a pending lone ESC is
  // due, or the input ended. Returns at once when a key is already waiting.
  virtual void wait() = 0;

  // True once the input has ended for good (redirected standard input at its end) and no key is
  // left to take.
  virtual bool ended() = 0;

  // Drops every key typed ahead.
  virtual void discard_typeahead() = 0;

  // True when keys come from a keyboard; false for redirected standard input, whose bytes are
  // keys one at a time.
  virtual bool is_keyboard() const = 0;
};

}  // namespace keys
