// Natural numbers of any size, for exact arithmetic in the tests' references: only what a
// decimal-to-binary rounding needs, written plainly, one 32-bit limb at a time.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace exact {

class Natural {
 public:
  explicit Natural(std::uint64_t value = 0);
  // The number the decimal digits `digits` (only '0' to '9') write.
  static Natural from_decimal(std::string_view digits);

  // This number times `factor`, plus `addend`.
  Natural& multiply_add(std::uint32_t factor, std::uint32_t addend);
  // This number times 10^n.
  Natural& multiply_by_power_of_ten(std::size_t n);
  // This number times 2^bits.
  Natural shifted_left(std::size_t bits) const;
  // This number less `other`, which must not be larger.
  Natural& operator-=(const Natural& other);

  // The number of bits up to the highest one set; 0 for zero.
  std::size_t bit_length() const;
  bool is_zero() const { return limbs_.empty(); }

  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b);

 private:
  void trim();

  std::vector<std::uint32_t> limbs_;  // lowest first, no zero limb at the top
};

}  // namespace exact
