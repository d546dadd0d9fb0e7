// The key table of the line editor and what each action does to the line.
#include "editor/line_editor.h"

#include <algorithm>
#include <array>

#include "runtime/ascii.h"
#include "screen/screen.h"

namespace editor {
namespace {

using A = EditAction;

// The keys with a character below 32, by their byte (Ctrl+A is 1, Esc 27).
constexpr std::array<EditAction, 32> control_actions = {
    A::refuse,        A::type,          A::word_left,   A::break_line,     // 0 ^A ^B ^C
    A::type,          A::delete_to_end, A::word_right,  A::refuse,         // ^D ^E ^F ^G
    A::backspace,     A::tab,           A::insert_off,  A::home,           // ^H ^I ^J ^K
    A::refuse,        A::accept,        A::end,         A::type,           // ^L ^M ^N ^O
    A::type,          A::type,          A::toggle_insert, A::type,         // ^P ^Q ^R ^S
    A::toggle_function_keys, A::delete_line, A::type,   A::type,           // ^T ^U ^V ^W
    A::type,          A::type,          A::type,        A::delete_line,    // ^X ^Y ^Z Esc
    A::right,         A::left,          A::refuse,      A::refuse,         // ^\ ^] 30 31
};

// The keys without a character that do something, as ranges of scan codes; every other scan
// code is refused.
struct ScanRange {
  std::uint8_t first;
  std::uint8_t last;
  EditAction action;
};
constexpr ScanRange scan_actions[] = {
    {keys::scan::f1, keys::scan::f10, A::ignore},
    {keys::scan::f11, keys::scan::f12, A::ignore},
    {keys::scan::home, keys::scan::home, A::home},
    {keys::scan::left, keys::scan::left, A::left},
    {keys::scan::right, keys::scan::right, A::right},
    {keys::scan::end, keys::scan::end, A::end},
    {keys::scan::insert, keys::scan::insert, A::toggle_insert},
    {keys::scan::del, keys::scan::del, A::delete_byte},
    {keys::scan::ctrl_left, keys::scan::ctrl_left, A::word_left},
    {keys::scan::ctrl_right, keys::scan::ctrl_right, A::word_right},
    {keys::scan::ctrl_end, keys::scan::ctrl_end, A::delete_to_end},
};

// The insert mode after `action`: Enter, the cursor moves, the deletions to the end of the line
// and of the whole line, and Ctrl+J switch it off; Ins switches it over; the rest leave it.
bool insert_mode_after(EditAction action, bool insert) {
  switch (action) {
    case A::accept:
    case A::left:
    case A::right:
    case A::home:
    case A::end:
    case A::word_left:
    case A::word_right:
    case A::delete_to_end:
    case A::delete_line:
    case A::insert_off:
      return false;
    case A::toggle_insert:
      return !insert;
    case A::type:
    case A::backspace:
    case A::delete_byte:
    case A::tab:
    case A::toggle_function_keys:
    case A::break_line:
    case A::ignore:
    case A::refuse:
      return insert;
  }
  return insert;
}

// Tab fills the line with blanks to the next multiple of the screen's tab width.
constexpr auto tab_stride = static_cast<std::size_t>(screen::tab_width);

// A word is a run of the letters A-Z, a-z and the digits 0-9.
bool is_word_byte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

EditAction action_of(keys::Key key) {
  if (key.is_scan()) {
    for (const ScanRange& range : scan_actions) {
      if (key.code() >= range.first && key.code() <= range.last) return range.action;
    }
    return A::refuse;
  }
  if (key.is_unknown_character()) return A::refuse;
  if (!key.is_character()) return A::ignore;
  const std::uint8_t byte = key.code();
  if (byte < control_actions.size()) return control_actions[byte];
  return byte == runtime::ascii::del ? A::refuse : A::type;
}

bool LineEditor::put(std::string_view bytes) {
  const std::size_t end = position_ + bytes.size();
  const std::size_t grown = insert_ ? text_.size() + bytes.size() : std::max(text_.size(), end);
  if (grown > max_line_length) return false;
  if (insert_) {
    text_.insert(position_, bytes);
  } else {
    text_.replace(position_, std::min(bytes.size(), text_.size() - position_), bytes);
  }
  position_ = end;
  return true;
}

// Left past the non-word bytes before the edit position, then to the start of the word there.
std::size_t LineEditor::word_left_target() const {
  std::size_t p = position_;
  while (p > 0 && !is_word_byte(text_[p - 1])) --p;
  while (p > 0 && is_word_byte(text_[p - 1])) --p;
  return p;
}

// Right past the rest of the current word and the non-word bytes after it.
std::size_t LineEditor::word_right_target() const {
  std::size_t p = position_;
  while (p < text_.size() && is_word_byte(text_[p])) ++p;
  while (p < text_.size() && !is_word_byte(text_[p])) ++p;
  return p;
}

bool LineEditor::apply(EditAction action) {
  bool done = true;
  switch (action) {
    case A::left:
      if (position_ > 0) --position_;
      break;
    case A::right:
      if (position_ < text_.size()) {
        ++position_;
      } else {
        done = put(" ");
      }
      break;
    case A::home:
      position_ = 0;
      break;
    case A::end:
      position_ = text_.size();
      break;
    case A::word_left:
      position_ = word_left_target();
      break;
    case A::word_right:
      position_ = word_right_target();
      break;
    case A::delete_to_end:
      text_.erase(position_);
      break;
    case A::delete_line:
      text_.clear();
      position_ = 0;
      break;
    case A::backspace:
      if (position_ > 0) {
        text_.erase(--position_, 1);
      } else if (!text_.empty()) {
        text_.erase(0, 1);
      }
      break;
    case A::delete_byte:
      if (position_ < text_.size()) text_.erase(position_, 1);
      break;
    case A::tab:
      done = put(std::string(tab_stride - position_ % tab_stride, ' '));
      break;
    case A::refuse:
      return false;
    case A::type:
    case A::accept:
    case A::insert_off:
    case A::toggle_insert:
    case A::toggle_function_keys:
    case A::break_line:
    case A::ignore:
      break;
  }
  insert_ = insert_mode_after(action, insert_);
  return done;
}

}  // namespace editor
