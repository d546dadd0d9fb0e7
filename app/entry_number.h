// The numbers of a listing's entries as print_number writes them, counted up in their digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numtext/number_text.h"

namespace app {

// The text print_number gives the whole numbers 1, 2, 3 and on: the number text and one blank.
// Below 10^7 that is a blank, the decimal digits and a blank, so the next number's text is this
// one's counted up by one in its last digit; from 10^7 on it is formed anew.
class EntryNumber {
 public:
  EntryNumber() { set_text(numtext::number_text(1).view()); }

  std::string_view text() const { return {chars_ + begin_, room - begin_}; }

  // On to the next number.
  void advance() {
    ++value_;
    if (value_ >= first_formed) {
      const numtext::NumberText number = numtext::number_text(static_cast<float>(value_));
      set_text(number.view());
      return;
    }
    std::size_t digit = room - 2;
    while (chars_[digit] == '9') chars_[digit--] = '0';
    if (chars_[digit] == ' ') {
      chars_[digit] = '1';
      chars_[--begin_] = ' ';
    } else {
      ++chars_[digit];
    }
  }

 private:
  static constexpr std::uint32_t first_formed = 10'000'000;
  // The longest text: a number text and its blank.
  static constexpr std::size_t room = numtext::NumberText::capacity + 1;

  // `number` and its blank, at the end of chars_.
  void set_text(std::string_view number) {
    begin_ = room - number.size() - 1;
    number.copy(chars_ + begin_, number.size());
    chars_[room - 1] = ' ';
  }

  std::uint32_t value_ = 1;
  char chars_[room] = {};
  std::size_t begin_ = 0;
};

}  // namespace app
