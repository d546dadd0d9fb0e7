// The numbers of a listing's entries as print_number writes them, counted up in their digits.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numtext/number_text.h"
#include "runtime/machine_word.h"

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
    if (count_up_in_word()) return;
    std::size_t digit = last_digit;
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

  using Word = std::uint64_t;
  static constexpr std::size_t last_digit = room - 2;
  // The eight bytes that end with the text's blank.
  static constexpr std::size_t word_start = room - sizeof(Word);

  // Counts up by one in the eight bytes that end with the text's blank, as one word: the 9s at
  // the end become 0s and the digit before them goes up by one. The word is read and written
  // whole: the listing reads the text right after, and a read of bytes written one at a time,
  // or of bytes that only partly lie in the last write, waits for them to reach the cache.
  // False, with nothing changed, when every digit is a 9 (the text grows).
  bool count_up_in_word() {
    constexpr Word ones = ~Word{0} / 0xFF;              // 01h in every byte
    constexpr Word digit_bytes = ~Word{0} >> 8;         // all but the blank, the top byte
    Word word = runtime::load_word<Word>(chars_ + word_start);
    // The last digit is the byte below the top one; the 9s at the end are the bytes below it
    // equal to '9'.
    const auto nines =
        static_cast<std::size_t>(std::countl_zero((word ^ (ones * '9')) << 8)) / 8;
    if (nines >= last_digit - begin_) return false;
    const Word ends = nines == 0 ? 0 : (~Word{0} << (56 - 8 * nines)) & digit_bytes;
    word = ((word & ~ends) | (ones * '0' & ends)) + (Word{1} << (48 - 8 * nines));
    runtime::store_word(chars_ + word_start, word);
    return true;
  }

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
