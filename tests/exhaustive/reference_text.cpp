#include "exhaustive/reference_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace exhaustive {
namespace {

// The significant digits and decimal exponent of a "d.ddde+XX" text.
ReferenceDigits split_scientific(const char* text) {
  ReferenceDigits r{{}, 0};
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') r.digits.push_back(*p);
  }
  const char* end = p + 1 + std::strlen(p + 1);
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, r.exponent);
  return r;
}

}  // namespace

// Seventeen digits correctly rounded by to_chars decide on which side of one half of the 7th
// digit the tail lies, unless they show exactly one half (digits 8 to 17 "5000000000"): the value
// may then lie a hair on either side, and the exact expansion of printf ("%.120e" shows every
// digit of any float) decides.
ReferenceDigits reference_digits(float v) {
  const double magnitude = std::fabs(static_cast<double>(v));
  if (magnitude == 0) return {"0", 0};
  char text[160];
  *std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr = 0;
  ReferenceDigits r = split_scientific(text);
  if (r.digits.compare(7, std::string::npos, "5000000000") == 0) {
    std::snprintf(text, sizeof text, "%.120e", magnitude);
    r = split_scientific(text);
  }
  const bool round_up = r.digits[7] >= '5';
  r.digits.resize(7);
  if (round_up) {
    int i = 6;
    for (; i >= 0 && r.digits[i] == '9'; --i) r.digits[i] = '0';
    if (i < 0) {
      r.digits = "1000000";
      ++r.exponent;
    } else {
      ++r.digits[i];
    }
  }
  while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

// Lays the digits out in the fixed shape when the last digit lies between 10^-7 and the
// units and there are at most 7 digits before the point, else in the exponent shape.
std::string reference_text(float v, const ReferenceDigits& r) {
  std::string out = std::signbit(v) && v != 0 ? "-" : " ";
  const int n = static_cast<int>(r.digits.size());
  const int before_point = r.exponent + 1;
  const int last_digit_power = before_point - n;
  if (last_digit_power >= -7 && before_point <= 7) {
    if (before_point <= 0) return out + "." + std::string(-before_point, '0') + r.digits;
    if (before_point >= n) return out + r.digits + std::string(before_point - n, '0');
    return out + r.digits.substr(0, before_point) + "." + r.digits.substr(before_point);
  }
  out += r.digits.substr(0, 1);
  if (n > 1) out += "." + r.digits.substr(1);
  const int magnitude = std::abs(r.exponent);
  out += r.exponent < 0 ? "E-" : "E+";
  if (magnitude >= 100) out += static_cast<char>('0' + magnitude / 100);
  out += static_cast<char>('0' + magnitude / 10 % 10);
  out += static_cast<char>('0' + magnitude % 10);
  return out;
}

// The 7-digit value read as a double (from_chars, correctly rounded) and then rounded to a
// float: the read-back is two roundings, and a few texts (7.038531E-26) fall on a float midpoint
// as doubles and then round to even, one float away from the float nearest to the text.
float reference_read_back(float v, const ReferenceDigits& r) {
  const int last_digit_power = r.exponent - static_cast<int>(r.digits.size()) + 1;
  const std::string text = r.digits + "e" + std::to_string(last_digit_power);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  const auto magnitude = static_cast<float>(value);
  return std::signbit(v) && v != 0 ? -magnitude : magnitude;
}

}  // namespace exhaustive
