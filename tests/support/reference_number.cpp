#include "support/reference_number.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/error.h"
#include "support/exact_natural.h"

namespace reference {
namespace {

using exact::Natural;

// Characters of a decimal number looked at, from the first one after the leading blanks.
constexpr std::size_t most_examined = 255;
// Significant digits taken; the ones after them are dropped without rounding.
constexpr std::size_t taken_digits = 18;
// An exponent larger than this has the same effect as this one: the digits and the point move
// the power of ten by at most 255.
constexpr long long exponent_bound = 1'000'000'000'000;
// Far outside the doubles: with n digits times 10^power below 10^(n + power), from
// n + power - 1 = 400 on the value overflows, and up to n + power = -400 it rounds to zero.
// Everything between is rounded exactly.
constexpr long long far_above = 400;
constexpr long long far_below = -400;
// The significand of a double has 53 bits; the smallest subnormal is 2^-1074.
constexpr int significand_bits = 53;
constexpr long long lowest_exponent = -1074;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Blank, tab, line feed and carriage return: ignored anywhere in a decimal number.
bool is_ignored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The error the first character of `rest` raises as the number's type character: % and & admit
// only a number with a digit, without point and exponent letter, within their ranges; # and !
// admit every number, and any other character is no type character.
int type_error(std::string_view rest, bool has_digit, bool integral, double value) {
  double lowest = 0;
  double highest = 0;
  if (rest.starts_with('%')) {
    lowest = -32768.0;
    highest = 32767.0;
  } else if (rest.starts_with('&')) {
    lowest = -2147483648.0;
    highest = 2147483647.0;
  } else {
    return 0;
  }
  const bool fits = has_digit && integral && value >= lowest && value <= highest;
  return fits ? 0 : runtime::type_mismatch;
}

// floor(numerator / denominator / 2^e), and the remainder against half the divisor (less,
// equal, greater), for a quotient below 2^55: one bit at a time, from the top.
struct Quotient {
  std::uint64_t bits;
  std::strong_ordering remainder_to_half;
};

Quotient divide(const Natural& numerator, const Natural& denominator, long long e) {
  Natural remainder = e < 0 ? numerator.shifted_left(static_cast<std::size_t>(-e)) : numerator;
  const Natural divisor =
      e > 0 ? denominator.shifted_left(static_cast<std::size_t>(e)) : denominator;
  std::uint64_t bits = 0;
  for (int bit = 54; bit >= 0; --bit) {
    const Natural part = divisor.shifted_left(static_cast<std::size_t>(bit));
    if (part <= remainder) {
      remainder -= part;
      bits |= std::uint64_t{1} << bit;
    }
  }
  return {bits, remainder.shifted_left(1) <=> divisor};
}

// `digits` (not all zeros) times 10^power rounded to the nearest double, ties to even; error 6
// when that is the largest finite double or beyond.
Reading nearest_double(std::string_view digits, long long power) {
  const auto count = static_cast<long long>(digits.size());
  if (count + power - 1 >= far_above) return {0, runtime::overflow};
  if (count + power <= far_below) return {0, 0};
  Natural numerator = Natural::from_decimal(digits);
  Natural denominator(1);
  if (power >= 0) {
    numerator.multiply_by_power_of_ten(static_cast<std::size_t>(power));
  } else {
    denominator.multiply_by_power_of_ten(static_cast<std::size_t>(-power));
  }
  // The value is numerator / denominator. With 2^e as the unit of the last of 53 significant
  // bits, the quotient by 2^e lies in [2^52, 2^53); the guess from the bit lengths is at most one
  // too small. Below the normal doubles the unit stays at 2^-1074.
  long long e = static_cast<long long>(numerator.bit_length()) -
                static_cast<long long>(denominator.bit_length()) - significand_bits;
  Quotient q = divide(numerator, denominator, e);
  if (q.bits >> significand_bits != 0) q = divide(numerator, denominator, ++e);
  if (e < lowest_exponent) {
    e = lowest_exponent;
    q = divide(numerator, denominator, e);
  }
  const bool up = q.remainder_to_half > 0 || (q.remainder_to_half == 0 && (q.bits & 1) != 0);
  const double magnitude =
      std::ldexp(static_cast<double>(q.bits + (up ? 1 : 0)), static_cast<int>(e));
  if (magnitude >= DBL_MAX) return {0, runtime::overflow};
  return {magnitude, 0};
}

// An ampersand form: &H and hexadecimal digits, &O or & and octal ones, with an optional sign,
// nothing skipped. The digits count modulo 2^32 (the value of wider ones is the program's own
// choice, and it wraps them); a value whose upper 16 bits are zero is read as 16 bits.
Reading read_ampersand(std::string_view text) {
  std::size_t i = 1;
  unsigned base = 8;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    base = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view hexadecimal = "0123456789ABCDEF";
  std::uint64_t bits = 0;
  bool has_digit = false;
  for (; i < text.size(); ++i) {
    const char upper = text[i] >= 'a' && text[i] <= 'f' ? static_cast<char>(text[i] - 32) : text[i];
    const std::size_t digit = hexadecimal.substr(0, base).find(upper);
    if (digit == std::string_view::npos) break;
    bits = (bits * base + digit) % (std::uint64_t{1} << 32);
    has_digit = true;
  }
  const auto wide = static_cast<double>(bits);
  const double as_32_bits = bits >= (std::uint64_t{1} << 31) ? wide - 4294967296.0 : wide;
  const double as_16_bits = bits >= (std::uint64_t{1} << 15) ? wide - 65536.0 : wide;
  const double value = bits < (std::uint64_t{1} << 16) ? as_16_bits : as_32_bits;
  return {negative ? 0.0 - value : value, type_error(text.substr(i), has_digit, true, as_32_bits)};
}

// A decimal number: the examined characters with the ignored ones left out, then an optional
// sign, digits with at most one point, an optional exponent letter with an optional sign and
// digits, and the type character.
Reading read_decimal(std::string_view text) {
  std::string s;
  for (const char c : text.substr(0, most_examined)) {
    if (!is_ignored(c)) s += c;
  }
  std::size_t i = 0;
  const bool negative = s.starts_with('-');
  if (s.starts_with('-') || s.starts_with('+')) ++i;
  std::string digits;
  std::size_t point = std::string::npos;  // digits before the point, when there is one
  for (; i < s.size(); ++i) {
    if (is_digit(s[i])) {
      digits += s[i];
    } else if (s[i] == '.' && point == std::string::npos) {
      point = digits.size();
    } else {
      break;
    }
  }
  const bool has_point = point != std::string::npos;
  bool has_exponent = false;
  long long exponent = 0;
  if (i < s.size() && std::string_view("EeDd").find(s[i]) != std::string_view::npos) {
    has_exponent = true;
    ++i;
    const bool exponent_negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    for (; i < s.size() && is_digit(s[i]); ++i) {
      exponent = std::min(exponent * 10 + (s[i] - '0'), exponent_bound);
    }
    if (exponent_negative) exponent = -exponent;
  }

  Reading reading;
  const std::size_t first = digits.find_first_not_of('0');
  if (first != std::string::npos) {
    // The digits as one integer stand for itself times 10^-(digits after the point); each
    // significant digit dropped after the first 18 takes its place with it.
    const std::string_view significant = std::string_view(digits).substr(first);
    const std::string_view taken = significant.substr(0, taken_digits);
    const auto after_point = static_cast<long long>(has_point ? digits.size() - point : 0);
    const auto dropped = static_cast<long long>(significant.size() - taken.size());
    reading = nearest_double(taken, dropped - after_point + exponent);
    if (negative) reading.value = -reading.value;
  }
  if (reading.error == 0) {
    reading.error = type_error(std::string_view(s).substr(i), !digits.empty(),
                               !has_point && !has_exponent, reading.value);
  }
  return reading;
}

}  // namespace

Reading read_number(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  return text.starts_with('&') ? read_ampersand(text) : read_decimal(text);
}

}  // namespace reference
