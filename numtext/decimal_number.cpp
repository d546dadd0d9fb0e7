#include "numtext/decimal_number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>

#include "numtext/exact_decimal.h"
#include "numtext/type_character.h"
#include "runtime/ascii.h"
#include "runtime/error.h"

namespace numtext {
namespace {

// Characters examined at most, counted from the first one after the leading blanks.
constexpr std::size_t most_examined = 255;
// Significant digits taken exactly; later ones only shift the point.
constexpr int taken_digits = 18;
// An exponent magnitude beyond any double: larger exponents stop growing here.
constexpr int exponent_cap = 100'000;

// Blank, tab, line feed and carriage return, which are ignored inside a decimal number.
bool is_ignored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The characters of a decimal number, read left to right with ignored characters skipped.
class Scanner {
 public:
  explicit Scanner(std::string_view text)
      : next_(text.data()), end_(text.data() + std::min(text.size(), most_examined)) {}

  // The current character after skipping ignored ones, or '\0' at the end.
  char peek() {
    while (next_ != end_ && is_ignored(*next_)) ++next_;
    return next_ != end_ ? *next_ : '\0';
  }
  // Moves past the current character.
  void advance() { ++next_; }
  // The text from the current character on.
  std::string_view rest() {
    peek();
    return {next_, static_cast<std::size_t>(end_ - next_)};
  }

 private:
  const char* next_;
  const char* end_;
};

// Consumes an optional sign; true for a minus sign.
bool read_sign(Scanner& in) {
  const char c = in.peek();
  if (c != '+' && c != '-') return false;
  in.advance();
  return c == '-';
}

// Where the value is settled without a conversion. With p = count + power, the `count` digits
// times 10^power lie in [10^(p - 1), 10^p): from p = 310 on that is above the largest double
// (1.797... x 10^308), and up to p = -324 it is below half the smallest one (4.94... x 10^-324),
// which rounds to 0.
constexpr int overflowing_places = 310;
constexpr int vanishing_places = -324;

// The powers left to convert: 1 to taken_digits digits, and count + power between the two
// bounds above.
constexpr int lowest_power = vanishing_places + 1 - taken_digits;
constexpr int highest_power = overflowing_places - 1 - 1;
constexpr int power_digits = 3;
static_assert(-lowest_power < 1'000 && highest_power < 1'000, "three digits hold every power");

char digit_char(std::uint64_t d) { return static_cast<char>('0' + d); }

// digits x 10^power as from_chars reads it, always of one length: the digits in a field of
// taken_digits with leading zeros, then 'e', the power's sign and its magnitude in power_digits
// digits, leading zeros too.
struct ConversionText {
  static constexpr int length = taken_digits + 2 + power_digits;
  char chars[length];

  ConversionText(std::uint64_t digits, int power) {
    for (int i = taken_digits; i-- > 0; digits /= 10) chars[i] = digit_char(digits % 10);
    chars[taken_digits] = 'e';
    chars[taken_digits + 1] = power < 0 ? '-' : '+';
    int magnitude = power < 0 ? -power : power;
    for (int i = length; i-- > taken_digits + 2; magnitude /= 10) {
      chars[i] = digit_char(static_cast<std::uint64_t>(magnitude % 10));
    }
  }
};

// `digits` (`count` of them, below 10^taken_digits, no leading zero) x 10^power rounded to the
// nearest double; error 6 at or beyond the double range. One floating-point operation where
// exact_decimal can, else through from_chars, which rounds correctly.
double scaled_value(std::uint64_t digits, int count, int power) {
  if (count + power >= overflowing_places) runtime::raise_error(runtime::overflow);
  if (count + power <= vanishing_places) return 0;
  if (const std::optional<double> exact = exact_decimal(digits, power)) return *exact;
  const ConversionText text(digits, power);
  double value = 0;
  // The text is well formed: the one way from_chars can fail on it is a value out of range.
  if (std::from_chars(text.chars, text.chars + text.length, value).ec ==
      std::errc::result_out_of_range) {
    // Rounded to infinity (overflow) or to zero.
    if (count + power > 0) runtime::raise_error(runtime::overflow);
    return 0;
  }
  if (value >= DBL_MAX) runtime::raise_error(runtime::overflow);
  return value;
}

}  // namespace

// Scans sign, mantissa and exponent, keeping the first 18 significant digits as an integer and
// the power of ten they stand for, then converts them in one correctly rounded step.
double decimal_number(std::string_view text) {
  Scanner in(text);
  const bool negative = read_sign(in);

  std::uint64_t digits = 0;
  int taken = 0;
  int scale = 0;  // power of ten of the last digit taken
  bool has_digit = false;
  bool has_point = false;
  for (char c = in.peek();; c = in.peek()) {
    if (runtime::is_digit(c)) {
      has_digit = true;
      if (taken == 0 && c == '0') {
        if (has_point) --scale;
      } else if (taken < taken_digits) {
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        ++taken;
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
    for (char d = in.peek(); runtime::is_digit(d); d = in.peek()) {
      if (exponent < exponent_cap) exponent = exponent * 10 + (d - '0');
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
