// The line of input_line as plain data: the bytes typed, the edit position, the insert mode, and
// the key table that says what each key does to them. Nothing here touches the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "keys/key.h"

namespace editor {

inline constexpr std::size_t max_line_length = 255;
// Characters typed ahead are put into the line at most this many at a time.
inline constexpr std::size_t max_batch = 16;

enum class EditAction : std::uint8_t {
  type,                  // the key's byte goes into the line
  accept,                // Enter
  left,
  right,                 // types a blank at the end of the line
  home,
  end,
  word_left,
  word_right,
  delete_to_end,
  delete_line,
  insert_off,            // Ctrl+J: nothing but switching insert mode off
  backspace,
  delete_byte,
  tab,
  toggle_insert,
  toggle_function_keys,  // handled by the screen side; the line stays as it is
  break_line,            // Ctrl+C; handled by the screen side
  ignore,                // no action and no beep
  refuse,                // no action; a beep
};

// What `key` does in the editor. A line feed is Ctrl+J; redirected input's line feeds come as
// Enter (Console::take_key).
EditAction action_of(keys::Key key);

class LineEditor {
 public:
  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }
  bool insert_mode() const { return insert_; }

  // Puts `bytes` in at the edit position as one batch, replacing (overwrite mode) or pushing
  // right (insert mode), and moves past them. False, with nothing changed, when the line would
  // grow beyond 255 bytes.
  bool put(std::string_view bytes);

  // Carries out `action` on the line and sets the insert mode as the key table says. False when
  // the action is refused (a beep): the refuse action, or a blank from Right or Tab that would
  // pass 255 bytes. The type action changes nothing here: typed bytes go in through put(), in
  // batches.
  bool apply(EditAction action);

 private:
  std::size_t word_left_target() const;
  std::size_t word_right_target() const;

  std::string text_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

}  // namespace editor
