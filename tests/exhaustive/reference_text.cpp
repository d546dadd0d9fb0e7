#include "exhaustive/reference_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace exhaustive {
namespace {

// Appends characters to a reference text.
class Writer {
 public:
  explicit Writer(ReferenceText& text) : text_(text) { text_.length = 0; }
  void put(char c) { text_.chars[text_.length++] = c; }
  void put(const char* digits, int count) {
    for (int i = 0; i < count; ++i) put(digits[i]);
  }
  void zeros(int count) {
    for (int i = 0; i < count; ++i) put('0');
  }

 private:
  ReferenceText& text_;
};

}  // namespace

// Lays the digits out in the fixed shape when the last digit lies between 10^-7 and the units
// and there are at most 7 digits before the point, else in the exponent shape.
ReferenceText reference_text(bool negative, const ReferenceDigits& r) {
  ReferenceText text;
  Writer out(text);
  out.put(negative && !(r.count == 1 && r.digits[0] == '0') ? '-' : ' ');
  const int n = r.count;
  const int before_point = r.exponent + 1;
  const int last_digit_power = before_point - n;
  if (last_digit_power >= -7 && before_point <= 7) {
    if (before_point <= 0) {
      out.put('.');
      out.zeros(-before_point);
      out.put(r.digits, n);
    } else if (before_point >= n) {
      out.put(r.digits, n);
      out.zeros(before_point - n);
    } else {
      out.put(r.digits, before_point);
      out.put('.');
      out.put(r.digits + before_point, n - before_point);
    }
    return text;
  }
  out.put(r.digits[0]);
  if (n > 1) {
    out.put('.');
    out.put(r.digits + 1, n - 1);
  }
  const int magnitude = r.exponent < 0 ? -r.exponent : r.exponent;
  out.put('E');
  out.put(r.exponent < 0 ? '-' : '+');
  out.put(static_cast<char>('0' + magnitude / 10));
  out.put(static_cast<char>('0' + magnitude % 10));
  return text;
}

// The 7-digit value read as a double (from_chars, correctly rounded) and then rounded to a
// float: the read-back is two roundings, and a few texts (7.038531E-26) fall on a float midpoint
// as doubles and then round to even, one float away from the float nearest to the text.
float reference_read_back(bool negative, const ReferenceDigits& r) {
  // The digits, e and the power of the last digit: the first digit's power runs from -45 to 38
  // over the floats, so that power is a sign and two digits at most.
  char text[7 + 1 + 3];
  char* end = std::copy_n(r.digits, r.count, text);
  *end++ = 'e';
  const std::to_chars_result power =
      std::to_chars(end, text + sizeof text, r.exponent - r.count + 1);
  double value = 0;
  const std::from_chars_result read = std::from_chars(text, power.ptr, value);
  // A text that did not fit or did not read is NaN, which no read-back equals.
  if (power.ec != std::errc() || read.ec != std::errc() || read.ptr != power.ptr) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const auto magnitude = static_cast<float>(value);
  return negative && value != 0 ? -magnitude : magnitude;
}

}  // namespace exhaustive
