/*
 * Holds a float magnitude exactly as base 10^9 limbs, lowest first, and reads its rounded decimal
 * digits off the top two. A start must come first: it builds the spacing as a power of 5 or 2 and
 * multiplies it by the significand. Each next then needs just one addition of that spacing, until
 * the exponent field changes and start runs again. Rounding leaves the state untouched, so it can
 * be asked for between steps.
 */
#include "exhaustive/decimal_expansion.h"

namespace exhaustive {
namespace {

constexpr std::uint32_t limb_base = 1'000'000'000;
constexpr int limb_digits = 9;

// limbs x factor in place (factor below 2^32: a limb times it stays below 2^62).
template <std::size_t N>
void multiply(std::array<std::uint32_t, N>& limbs, int& size, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < size; ++i) {
    const std::uint64_t product = limbs[static_cast<std::size_t>(i)] * factor + carry;
    limbs[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(product % limb_base);
    carry = product / limb_base;
  }
  while (carry != 0) {
    limbs[static_cast<std::size_t>(size++)] = static_cast<std::uint32_t>(carry % limb_base);
    carry /= limb_base;
  }
}

// Writes the 9 digits of `limb`, leading zeros included.
void write_limb(std::uint32_t limb, char* out) {
  for (int i = limb_digits - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + limb % 10);
    limb /= 10;
  }
}

}  // namespace

void DecimalExpansion::start(std::uint32_t bits) {
  bits_ = bits;
  const std::uint32_t field = bits >> 23;
  // Subnormals have no implicit leading bit and share the exponent of field 1, since 1 - 150 is
  // -149.
  const std::uint32_t m = field == 0 ? bits & 0x7FFFFF : (bits & 0x7FFFFF) | 0x800000;
  const int e = field == 0 ? -149 : static_cast<int>(field) - 150;
  spacing_ = {1};
  spacing_size_ = 1;
  point_ = e < 0 ? -e : 0;
  // 5^13 and 2^30 are the largest powers below 2^32.
  for (int left = e < 0 ? -e : e; left > 0; left -= 13) {
    const int n = left < 13 ? left : 13;
    std::uint64_t factor = 1;
    for (int i = 0; i < n; ++i) factor *= e < 0 ? 5 : 2;
    multiply(spacing_, spacing_size_, factor);
  }
  value_ = spacing_;
  value_size_ = spacing_size_;
  multiply(value_, value_size_, m);
  // Multiplying by 0 leaves one zero limb in use; size 0 keeps the top limb non-zero and marks
  // zero for seven_digits.
  if (m == 0) value_size_ = 0;
}

void DecimalExpansion::next() {
  const std::uint32_t following = bits_ + 1;
  if ((following >> 23) != (bits_ >> 23)) {
    start(following);
    return;
  }
  bits_ = following;
  std::uint32_t carry = 0;
  int i = 0;
  for (; i < spacing_size_ || carry != 0; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::uint32_t sum =
        (i < value_size_ ? value_[k] : 0) + (i < spacing_size_ ? spacing_[k] : 0) + carry;
    // The sum is at most 2 x 10^9 - 1, so it fits 32 bits and the carry is 0 or 1.
    carry = sum >= limb_base ? 1 : 0;
    value_[k] = sum - carry * limb_base;
  }
  if (i > value_size_) value_size_ = i;
}

ReferenceDigits DecimalExpansion::seven_digits() const {
  if (value_size_ == 0) return {{'0'}, 1, 0};
  // The two highest limbs hold at least 10 significant digits.
  char text[2 * limb_digits];
  write_limb(value_[static_cast<std::size_t>(value_size_ - 1)], text);
  write_limb(value_size_ > 1 ? value_[static_cast<std::size_t>(value_size_ - 2)] : 0,
             text + limb_digits);
  int lead = 0;
  while (text[lead] == '0') ++lead;
  // For 1.0 the integer is 10^23 with point_ 23: three limbs, the top one with 3 leading zeros,
  // give 18 + 6 = 24 digits and exponent 24 - 1 - 23 = 0.
  const int integer_digits = (value_size_ - 1) * limb_digits + (limb_digits - lead);

  ReferenceDigits r{{}, 7, integer_digits - 1 - point_};
  for (int i = 0; i < 7; ++i) r.digits[i] = text[lead + i];
  if (text[lead + 7] >= '5') {
    int i = 6;
    for (; i >= 0 && r.digits[i] == '9'; --i) r.digits[i] = '0';
    // All seven digits were 9: 9999999 becomes 1000000 with the exponent one higher, and trimming
    // leaves a single 1.
    if (i < 0) {
      r.digits[0] = '1';
      ++r.exponent;
    } else {
      ++r.digits[i];
    }
  }
  while (r.digits[r.count - 1] == '0') --r.count;
  return r;
}

}  // namespace exhaustive
