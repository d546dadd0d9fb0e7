#include "numtext/number_text.h"

#include <bit>
#include <cstdint>

#include "numtext/seven_digits.h"

namespace numtext {

// Layout, with p = n + x the digits before the point: fixed when x >= -7 and p <= 7, else
// the exponent shape d.dddddd E sign two digits. Infinities and NaNs, which the program never
// formats (every way to them raises an error first), are written "INF" and "NAN" behind the
// sign place.
NumberText number_text(float v) {
  NumberText text;
  const auto bits = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t magnitude = bits & 0x7FFFFFFF;
  text.push((bits >> 31) != 0 && magnitude != 0 ? '-' : ' ');
  if ((magnitude >> 23) == 0xFF) {
    for (char c : std::string_view((magnitude & 0x7FFFFF) == 0 ? "INF" : "NAN")) text.push(c);
    return text;
  }

  const SevenDigits rounded = seven_digits(magnitude);
  char digits[7];
  int n = 0;
  for (std::uint32_t d = rounded.digits; n == 0 || d != 0; d /= 10) {
    digits[6 - n++] = static_cast<char>('0' + d % 10);
  }
  const char* first = digits + 7 - n;
  const int x = rounded.power;
  const int p = n + x;

  if (x >= -7 && p <= 7) {
    if (p <= 0) {
      text.push('.');
      for (int i = 0; i < -p; ++i) text.push('0');
      for (int i = 0; i < n; ++i) text.push(first[i]);
    } else if (p >= n) {
      for (int i = 0; i < n; ++i) text.push(first[i]);
      for (int i = n; i < p; ++i) text.push('0');
    } else {
      for (int i = 0; i < p; ++i) text.push(first[i]);
      text.push('.');
      for (int i = p; i < n; ++i) text.push(first[i]);
    }
    return text;
  }

  text.push(first[0]);
  if (n > 1) {
    text.push('.');
    for (int i = 1; i < n; ++i) text.push(first[i]);
  }
  // Floats have decimal exponents from -45 to 38, so two digits always suffice.
  const int e = p - 1;
  const int e_magnitude = e < 0 ? -e : e;
  text.push('E');
  text.push(e < 0 ? '-' : '+');
  text.push(static_cast<char>('0' + e_magnitude / 10));
  text.push(static_cast<char>('0' + e_magnitude % 10));
  return text;
}

}  // namespace numtext
