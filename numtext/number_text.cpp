#include "numtext/number_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "numtext/seven_digits.h"
#include "runtime/machine_word.h"

namespace numtext {
namespace {

// "00" "01" ... "99": the digits are written two at a time.
constexpr auto digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Floats have decimal exponents from -45 to 38, so "E-45" to "E+38" (four characters each,
// indexed by exponent + 45) cover every exponent shape.
constexpr int lowest_exponent = -45;
constexpr int highest_exponent = 38;
constexpr auto exponent_texts = [] {
  std::array<std::array<char, 4>, highest_exponent - lowest_exponent + 1> texts{};
  for (int e = lowest_exponent; e <= highest_exponent; ++e) {
    const int magnitude = e < 0 ? -e : e;
    texts[static_cast<std::size_t>(e - lowest_exponent)] = {
        'E', e < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 10),
        static_cast<char>('0' + magnitude % 10)};
  }
  return texts;
}();

// Eight '0' characters as one 8-byte group.
constexpr std::uint64_t zeros = 0x3030'3030'3030'3030;

// The two characters of `i` (0 to 99) as a 2-byte group.
std::uint64_t pair(std::uint32_t i) {
  return runtime::load_word<std::uint16_t>(&digit_pairs[2 * i]);
}

// The 7 digits of `d` (10^6 <= d < 10^7) as an 8-byte group, the first digit in the lowest
// byte, '0' in the eighth.
std::uint64_t seven_digit_group(std::uint32_t d) {
  const std::uint32_t high = d / 10'000;  // the first 3 digits
  const std::uint32_t low = d % 10'000;   // the last 4
  return ('0' + std::uint64_t{high / 100}) | pair(high % 100) << 8 | pair(low / 100) << 24 |
         pair(low % 100) << 40 | std::uint64_t{'0'} << 56;
}

// How many digits of the group are left once trailing zeros are dropped: each byte less '0' is
// 0 exactly for a zero digit, and the first byte never is.
int significant_digits(std::uint64_t group) {
  return 8 - static_cast<int>(static_cast<unsigned>(std::countl_zero(group ^ zeros)) / 8);
}

// Writes the 8-byte group at `out`.
void put(char* out, std::uint64_t group) { runtime::store_word(out, group); }

}  // namespace

// Layout, with n significant digits and p = exponent + 1 digits before the point: fixed when
// p <= 7 and the last digit lies no further than 7 places after the point (p - n >= -7), else
// the exponent shape d.dddddd E sign two digits. The digits are copied in 8-byte groups and
// the length cut to size. Infinities and NaNs, which the program never formats (every way to
// them raises an error first), are written "INF" and "NAN" behind the sign place.
NumberText number_text(float v) {
  NumberText text;
  char* out = text.chars_;
  const auto bits = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t magnitude = bits & 0x7FFFFFFF;
  // The sign place by arithmetic, not a branch: the sign of random values is a coin toss.
  const std::uint32_t minus = (bits >> 31) & (magnitude != 0 ? 1u : 0u);
  out[0] = static_cast<char>(' ' + minus * ('-' - ' '));
  if (magnitude == 0) {
    out[1] = '0';
    text.length_ = 2;
    return text;
  }
  if ((magnitude >> 23) == 0xFF) {
    std::memcpy(out + 1, (magnitude & 0x7FFFFF) == 0 ? "INF" : "NAN", 3);
    text.length_ = 4;
    return text;
  }

  const SevenDigits rounded = seven_digits(magnitude);
  const std::uint64_t digits = seven_digit_group(rounded.digits);
  const int n = significant_digits(digits);
  const int p = rounded.exponent + 1;

  if (p <= 7 && p - n >= -7) {
    if (p <= 0) {
      out[1] = '.';
      put(out + 2, zeros);
      put(out + 2 - p, digits);
      text.length_ = static_cast<std::size_t>(2 - p + n);
    } else if (p >= n) {
      put(out + 1, digits);
      text.length_ = static_cast<std::size_t>(1 + p);
    } else {
      put(out + 1, digits);
      out[1 + p] = '.';
      put(out + 2 + p, digits >> (8 * p));
      text.length_ = static_cast<std::size_t>(2 + n);
    }
    return text;
  }

  out[1] = static_cast<char>(digits);
  out[2] = '.';
  put(out + 3, digits >> 8);
  const int end = n > 1 ? n + 2 : 2;
  std::memcpy(out + end,
              exponent_texts[static_cast<std::size_t>(rounded.exponent - lowest_exponent)].data(),
              4);
  text.length_ = static_cast<std::size_t>(end + 4);
  return text;
}

}  // namespace numtext
