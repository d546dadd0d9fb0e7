#include "numtext/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

struct Example {
  float value;
  const char* text;
};

// The worked examples of the number form, sign place included.
constexpr Example worked_examples[] = {
    {12345.0f, " 12345"},
    {1.0f, " 1"},
    {0.0f, " 0"},
    {-7.0f, "-7"},
    {0.5f, " .5"},
    {100.0f, " 100"},
    {2.5f, " 2.5"},
    {123.456f, " 123.456"},
    {1234567.0f, " 1234567"},
    {9999999.0f, " 9999999"},
    {10000000.0f, " 1E+07"},
    {12345678.0f, " 1.234568E+07"},
    {16777217.0f, " 1.677722E+07"},
    {1234568.5f, " 1234569"},
    {19.999998f, " 20"},
    {0.1f, " .1"},
    {-0.001f, "-.001"},
    {0.0000012f, " .0000012"},
    {0.0000001f, " .0000001"},
    {0.00000012f, " 1.2E-07"},
    {0.00000001f, " 1E-08"},
    {0.001234567f, " 1.234567E-03"},
    {FLT_MAX, " 3.402823E+38"},
};

TEST(NumberText, WorkedExamples) {
  for (const Example& e : worked_examples) {
    EXPECT_EQ(numtext::number_text(e.value).view(), e.text) << "value " << e.value;
  }
}

// Cases where rounding to nearest-even, or rounding a correctly rounded 8-digit text again,
// would give another answer than half away from zero on the exact value.
constexpr Example rounding_cases[] = {
    {12345665.0f, " 1.234567E+07"},   // exact tie, 6 is even: ties-to-even would keep 6
    {123456.25f, " 123456.3"},        // exact tie
    {1.2999996f, " 1.3"},             // carry through nines
    {9.99999950273831e-33f, " 1E-32"},  // carry into the next decade
    {8388607.5f, " 8388608"},         // tie on the largest half-integer float
    {0.99999994f, " .9999999"},       // largest float below 1
    {9.9999994e-8f, " 9.999999E-08"},  // just below the smallest fixed-shape magnitude
    {-0.0f, " 0"},
    {0x1p-149f, " 1.401298E-45"},  // smallest subnormal
    {1.1754942e-38f, " 1.175494E-38"},              // largest subnormal
    {1.0e38f, " 1E+38"},
    {-1.5e-45f, "-1.401298E-45"},
};

TEST(NumberText, RoundsHalfAwayFromZeroOnTheExactValue) {
  for (const Example& e : rounding_cases) {
    EXPECT_EQ(numtext::number_text(e.value).view(), e.text) << "value " << e.value;
  }
}

TEST(NumberText, InfinitiesAndNaNKeepTheSignPlace) {
  EXPECT_EQ(numtext::number_text(INFINITY).view(), " INF");
  EXPECT_EQ(numtext::number_text(-INFINITY).view(), "-INF");
  EXPECT_EQ(numtext::number_text(NAN).view(), " NAN");
}

}  // namespace
