#include "numtext/decimal_number.h"

#include <charconv>
#include <cfloat>

#include "numtext/type_character.h"
#include "runtime/error.h"

namespace numtext {
namespace {

// Characters examined at most, counted from the first one after the leading blanks.
constexpr std::size_t kExamined = 255;
// Significant digits taken exactly; later ones only shift the point.
constexpr int kTakenDigits = 18;
// An exponent magnitude beyond any double: larger exponents stop growing here.
constexpr int kExponentCap = 100'000;

// Blank, tab, line feed and carriage return, which are ignored inside a decimal number.
bool is_ignored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True for the digits 0 to 9.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a decimal number, read left to right with ignored characters skipped.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text.substr(0, kExamined)) {}

  // The current character after skipping ignored ones, or '\0' at the end.
  char peek() {
    while (pos_ < text_.size() && is_ignored(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  // Moves past the current character.
  void advance() { ++pos_; }
  // The text from the current character on.
  std::string_view rest() {
    peek();
    return text_.substr(pos_);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Consumes an optional sign; true for a minus sign.
bool read_sign(Scanner& in) {
  const char c = in.peek();
  if (c != '+' && c != '-') return false;
  in.advance();
  return c == '-';
}

// The correctly rounded double of digits x 10^exponent; error 6 at or beyond the double range.
double scaled_value(const char* digits, int count, int exponent) {
  char text[kTakenDigits + 16];
  char* end = text;
  for (int i = 0; i < count; ++i) *end++ = digits[i];
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, exponent).ptr;
  double value = 0;
  if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range) {
    // Out of range either way: too large (overflow) or too small (zero).
    if (count + exponent > 0) runtime::raise_error(runtime::overflow);
    return 0;
  }
  if (value >= DBL_MAX) runtime::raise_error(runtime::overflow);
  return value;
}

}  // namespace

// Scans sign, mantissa and exponent, keeping the first 18 significant digits and the power of
// ten they stand for, then converts them in one correctly rounded step.
double decimal_number(std::string_view text) {
  Scanner in(text);
  const bool negative = read_sign(in);

  char digits[kTakenDigits];
  int taken = 0;
  int scale = 0;  // power of ten of the last digit taken
  bool has_digit = false;
  bool has_point = false;
  for (char c = in.peek();; c = in.peek()) {
    if (is_digit(c)) {
      has_digit = true;
      if (taken == 0 && c == '0') {
        if (has_point) --scale;
      } else if (taken < kTakenDigits) {
        digits[taken++] = c;
        if (has_point) --scale;
      } else if (!has_point) {
        ++scale;
      }
    } else if (c == '.' && !has_point) {
      has_point = true;
    } else {
      break;
    }
    in.advance();
  }

  bool has_exponent = false;
  int exponent = 0;
  if (const char c = in.peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    has_exponent = true;
    in.advance();
    const bool exponent_negative = read_sign(in);
    for (char d = in.peek(); is_digit(d); d = in.peek()) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (d - '0');
      in.advance();
    }
    if (exponent_negative) exponent = -exponent;
  }

  double value = taken == 0 ? 0.0 : scaled_value(digits, taken, scale + exponent);
  if (negative && taken != 0) value = -value;
  check_type_character(in.rest(), {has_digit, !has_point && !has_exponent, value});
  return value;
}

}  // namespace numtext
