/*
 * Checks the narrowing of a double to a single: ties go to even, values too large raise overflow,
 * and tiny ones become subnormal or zero. It then follows scores through number_text, parse_number
 * and store_single, where seven digits of text may change the value once. Errors are compared as
 * codes, with 0 for a normal return.
 */
#include "numtext/store_single.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "numtext/number_text.h"
#include "numtext/parse_number.h"
#include "runtime/error.h"

namespace {

// The error code `store_single(v)` raises, or 0 when it returns.
int error_of(double v) {
  try {
    numtext::store_single(v);
  } catch (const runtime::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST(StoreSingle, RoundsToNearestEven) {
  // Singles are 2 apart here: 16777217 lies midway between 16777216 and 16777218, and the one with
  // the even significand wins.
  EXPECT_EQ(numtext::store_single(16777217.0), 16777216.0f);  // tie, down to even
  EXPECT_EQ(numtext::store_single(16777219.0), 16777220.0f);  // tie, up to even
  EXPECT_EQ(numtext::store_single(0.1), 0.1f);
  EXPECT_EQ(numtext::store_single(-2.5), -2.5f);
}

TEST(StoreSingle, OverflowBeyondTheSingleRange) {
  const double largest = FLT_MAX;
  // Halfway from FLT_MAX (0x1.fffffep127) to 2^128. The tie would go up to 2^128, which no single
  // holds, so overflow starts exactly here.
  const double midpoint_above = 0x1.ffffffp127;
  EXPECT_EQ(error_of(largest), 0);
  EXPECT_EQ(error_of(std::nextafter(midpoint_above, 0.0)), 0);
  EXPECT_EQ(numtext::store_single(std::nextafter(midpoint_above, 0.0)), FLT_MAX);
  EXPECT_EQ(error_of(midpoint_above), runtime::overflow);
  EXPECT_EQ(error_of(-midpoint_above), runtime::overflow);
  EXPECT_EQ(error_of(1e39), runtime::overflow);
  EXPECT_EQ(error_of(INFINITY), runtime::overflow);
}

TEST(StoreSingle, TinyValuesBecomeSubnormalOrZero) {
  EXPECT_EQ(numtext::store_single(1e-50), 0.0f);
  EXPECT_EQ(numtext::store_single(0x1p-149), 0x1p-149f);
  EXPECT_EQ(numtext::store_single(0x1.8p-140), 0x1.8p-140f);
  EXPECT_EQ(numtext::store_single(0x1p-150), 0.0f);  // tie between 0 and the smallest: even
}

struct RoundTrip {
  float value;
  const char* file_bytes;  // the number text as written
  float read_back;
};

// A score passes: stored single, written as text, read back and stored again.
constexpr RoundTrip round_trips[] = {
    {12345.0f, " 12345", 12345.0f},
    {12345678.0f, " 1.234568E+07", 12345680.0f},
    {16777216.0f, " 1.677722E+07", 16777220.0f},
    {-0.0f, " 0", 0.0f},
    {0.1f, " .1", 0.1f},
    {FLT_MAX, " 3.402823E+38", 3.402823e38f},
    {0x1p-149f, " 1.401298E-45", 0x1p-149f},
};

TEST(StoreSingle, ScoresReadBackAsTheirSevenDigitValue) {
  for (const RoundTrip& c : round_trips) {
    const numtext::NumberText text = numtext::number_text(c.value);
    EXPECT_EQ(text.view(), c.file_bytes);
    // For 12345678 the text keeps seven digits, 1.234568E+07, so 12345680 comes back.
    EXPECT_EQ(numtext::store_single(numtext::parse_number(text.view())), c.read_back)
        << c.file_bytes;
  }
}

TEST(StoreSingle, ParsedValuesAtTheSingleLimits) {
  // 1E39 fits a double, so parsing succeeds and the overflow comes from store_single; an error
  // from parse_number would escape error_of.
  EXPECT_EQ(error_of(numtext::parse_number("1E39")), runtime::overflow);
  EXPECT_EQ(numtext::store_single(numtext::parse_number("1E-50")), 0.0f);
}

}  // namespace
