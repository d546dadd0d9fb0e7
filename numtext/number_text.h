// The display form of a single-precision number: a sign place, then at most 7 significant
// digits in the fixed or the exponent shape.
#pragma once

#include <cstddef>
#include <string_view>

namespace numtext {

// The text of one number, held in a fixed buffer (never on the heap).
class NumberText {
 public:
  // The longest text: sign place, 7 digits, point, E, exponent sign and two digits.
  static constexpr std::size_t capacity = 13;

  // The characters of the text.
  std::string_view view() const { return {chars_, length_}; }

  friend NumberText number_text(float v);

 private:
  // The formatter writes whole 8-byte groups and then sets the length; a group starts at
  // place 8 at most (after the sign, a point and up to 6 zeros), so 16 bytes hold every one.
  static constexpr std::size_t room = 16;

  char chars_[room];
  std::size_t length_ = 0;
};

// The display form of `v`: a blank or a minus sign, then the digits rounded to 7 significant
// places, half away from zero, on the exact value of `v`.
NumberText number_text(float v);

}  // namespace numtext
