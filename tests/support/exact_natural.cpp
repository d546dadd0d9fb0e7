/*
 * Does exact arithmetic on natural numbers held as base 2^32 limbs. Zero is the empty vector, and
 * operations leave no zero limb on top, which comparison, bit length and the zero test rely on.
 * Decimal text enters by repeated multiply-and-add; shifting, comparing and subtracting then let a
 * caller divide bit by bit. Shifting returns a new number, while multiplying and subtracting
 * change the object itself.
 */
#include "support/exact_natural.h"

namespace exact {

Natural::Natural(std::uint64_t value) {
  for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

Natural Natural::from_decimal(std::string_view digits) {
  Natural n;
  for (const char digit : digits) n.multiply_add(10, static_cast<std::uint32_t>(digit - '0'));
  return n;
}

Natural& Natural::multiply_add(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1) * (2^32 - 1) + (2^32 - 1) is below 2^64.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  trim();
  return *this;
}

Natural& Natural::multiply_by_power_of_ten(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) multiply_add(10, 0);
  return *this;
}

Natural Natural::shifted_left(std::size_t bits) const {
  Natural shifted;
  if (is_zero()) return shifted;
  const std::size_t whole = bits / 32;
  const std::size_t part = bits % 32;
  shifted.limbs_.assign(whole, 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : limbs_) {
    shifted.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
    // With `part` 0 the shift would be by 32, which is undefined for a 32-bit limb.
    carry = part == 0 ? 0 : limb >> (32 - part);
  }
  if (carry != 0) shifted.limbs_.push_back(carry);
  return shifted;
}

// A borrow out of the top limb is dropped, hence the rule that `other` must not be larger.
Natural& Natural::operator-=(const Natural& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                              (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0) difference += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(difference);
  }
  trim();
  return *this;
}

std::size_t Natural::bit_length() const {
  if (is_zero()) return 0;
  std::size_t top = 0;
  for (std::uint32_t limb = limbs_.back(); limb != 0; limb >>= 1) ++top;
  return 32 * (limbs_.size() - 1) + top;
}

std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
  // More limbs means a larger number only because the top limb is never zero.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

void Natural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace exact
