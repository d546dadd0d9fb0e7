#include "numtext/plain_number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "numtext/exact_decimal.h"
#include "runtime/ascii.h"

namespace numtext {
namespace {

// Digits of a plain number: at most 17, fewer than the 18 significant digits the full rules take
// exactly, so that every one of them counts as it does there.
constexpr int plain_digits = 17;
// Exponent digits of a plain number: enough for any double.
constexpr int plain_exponent_digits = 3;

}  // namespace

// Scans the shape, then converts in one correctly rounded operation where exact_decimal can,
// else with from_chars, which rounds correctly on all the (at most 17) digits as the full rules
// do.
std::optional<double> plain_number(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* const start = p;
  const bool negative = p != end && *p == '-';
  p += negative ? 1 : 0;

  // The digits before the point, then those after it, each of which lowers the power; a text
  // with more digits than a plain number is left after plain_digits + 2 characters.
  const char* const first = p;
  const char* const limit = p + std::min<std::ptrdiff_t>(end - p, plain_digits + 2);
  std::uint64_t digits = 0;
  for (; p != limit && runtime::is_digit(*p); ++p) {
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  int scale = 0;
  const bool has_point = p != limit && *p == '.';
  if (has_point) {
    const char* const point = ++p;
    for (; p != limit && runtime::is_digit(*p); ++p) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    scale = -static_cast<int>(p - point);
  }
  const int count = static_cast<int>(p - first) - (has_point ? 1 : 0);
  if (count == 0 || count > plain_digits) return std::nullopt;

  int exponent = 0;
  if (p != end && *p == 'E') {
    ++p;
    const bool exponent_negative = p != end && *p == '-';
    p += p != end && (*p == '-' || *p == '+') ? 1 : 0;
    const char* const exponent_first = p;
    for (; p != end && runtime::is_digit(*p) && p - exponent_first < plain_exponent_digits; ++p) {
      exponent = exponent * 10 + (*p - '0');
    }
    if (p == exponent_first) return std::nullopt;
    exponent = exponent_negative ? -exponent : exponent;
  }
  const char* const number_end = p;
  while (p != end && *p == ' ') ++p;
  if (p != end) return std::nullopt;

  // A minus sign and zero digits give positive zero.
  if (digits == 0) return 0.0;
  // A whole number is one conversion, rounded to nearest like every other.
  if (scale + exponent == 0) {
    return negative ? -static_cast<double>(digits) : static_cast<double>(digits);
  }
  if (const std::optional<double> exact = exact_decimal(digits, scale + exponent)) {
    return negative ? -*exact : *exact;
  }
  double value = 0;
  const auto [stop, error] = std::from_chars(start, number_end, value);
  if (error != std::errc() || stop != number_end || value == 0 || value >= DBL_MAX ||
      value <= -DBL_MAX) {
    return std::nullopt;
  }
  return value;
}

}  // namespace numtext
