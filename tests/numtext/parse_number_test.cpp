#include "numtext/parse_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "runtime/error.h"

namespace {

struct Parsed {
  std::string text;
  double value;
};

// The error code `parse_number(text)` raises, or 0 when it returns.
int error_of(std::string_view text) {
  try {
    numtext::parse_number(text);
  } catch (const runtime::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

const Parsed kDecimalCases[] = {
    {"12345", 12345},
    {"", 0},
    {"   ", 0},
    {"-", 0},
    {"+", 0},
    {".", 0},
    {"abc", 0},
    {"1500 points", 1500},
    {"12,345", 12},
    {"1 2 3", 123},
    {"\t\n 42", 42},
    {"1\r2\t3\n4", 1234},
    {"\r5", 5},
    {"- 1 . 5", -1.5},
    {"1.5E3", 1500},
    {"1.5e3", 1500},
    {"1.5D3", 1500},
    {"1.5d3", 1500},
    {"1.5 E + 3", 1500},
    {"2.5E-1", 0.25},
    {"12E", 12},
    {"12E+", 12},
    {"12E3.5", 12000},
    {"1.2.3", 1.2},
    {"+-5", 0},
    {".5", 0.5},
    {"5.", 5},
    {"007", 7},
    {"0.000125", 0.000125},
    {"1.234568E+07", 12345680},
    {"1.677722E+07", 16777220},
    {" .0000001", 1e-7},
    {"-.001", -0.001},
    {"1E-50", 1e-50},
    {"1E-400", 0},
    {"4E-320", 4e-320},
    {"1E00000000000000000000000000000002", 100},
    {"1e-99999999999999999999", 0},
    // 18 significant digits are taken; the 19th is dropped without rounding, but those
    // before the point still count a power of ten.
    {"1234567890123456789", 1234567890123456780.0},
    {"0.0000123456789012345678999", 0.0000123456789012345678},
    {"9999999999999999999e-1", 999999999999999999.0},
    {"12.3456789012345678901", 12.3456789012345678},
    {"5#", 5},
    {"5!", 5},
    {"5 !", 5},
    {"1.5#", 1.5},
    {"12%", 12},
    {"12 %", 12},
    {"-32768%", -32768},
    {"2147483647&", 2147483647},
    {"-2147483648&", -2147483648.0},
    {"5$", 5},
};

TEST(ParseNumber, DecimalForms) {
  for (const Parsed& c : kDecimalCases) {
    EXPECT_EQ(numtext::parse_number(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, NoMantissaAndMinusZeroGivePositiveZero) {
  for (const char* text : {"-", "-0", "-.", "-0.000", "-E5", ""}) {
    const double v = numtext::parse_number(text);
    EXPECT_EQ(v, 0) << text;
    EXPECT_FALSE(std::signbit(v)) << text;
  }
}

TEST(ParseNumber, OnlyTheFirst255CharactersAreExamined) {
  const std::string zeros(254, '0');
  EXPECT_EQ(numtext::parse_number(zeros + "7"), 7);
  EXPECT_EQ(numtext::parse_number(zeros + "78"), 7);
  EXPECT_EQ(numtext::parse_number("   " + zeros + "7"), 7);  // leading blanks do not count
  EXPECT_EQ(error_of(zeros + "1.5%"), 0);  // the % lies beyond the limit
  EXPECT_EQ(error_of(std::string(251, '0') + "1.5%"), runtime::type_mismatch);
}

const Parsed kBasedCases[] = {
    {"&H1F", 31},
    {"&h1f", 31},
    {"&HFFFF", -1},
    {"&O177777", -1},
    {"&H8000", -32768},
    {"&H7FFF", 32767},
    {"&H10000", 65536},
    {"&HFFFFFFFF", -1},
    {"&H80000000", -2147483648.0},
    {"&17", 15},
    {"&o17", 15},
    {"&", 0},
    {"&H", 0},
    {"&HG", 0},
    {"&18", 1},
    {"&H-1F", -31},
    {"&H+1F", 31},
    {"&-17", -15},
    {"&H-0", 0},
    {"&H 1F", 0},
    {"  &H1F", 31},
    {"&H123456789", 0x23456789},
    {"&HFFFF%", -1},
    {"&H1F&", 31},
    {"&H1F#", 31},
};

TEST(ParseNumber, AmpersandForms) {
  for (const Parsed& c : kBasedCases) {
    const double v = numtext::parse_number(c.text);
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    EXPECT_FALSE(v == 0 && std::signbit(v)) << '"' << c.text << '"';
  }
}

struct Failing {
  const char* text;
  int code;
};

const Failing kErrorCases[] = {
    {"1E400", runtime::overflow},
    {"-1E400", runtime::overflow},
    {"1.7976931348623157E308", runtime::overflow},  // the largest double itself
    {"17976931348623158E292", runtime::overflow},
    {"1E99999999999999999999", runtime::overflow},
    {"1.5%", runtime::type_mismatch},
    {"40000%", runtime::type_mismatch},
    {"-32769%", runtime::type_mismatch},
    {"1E2%", runtime::type_mismatch},
    {"%", runtime::type_mismatch},
    {"-%", runtime::type_mismatch},
    {"2147483648&", runtime::type_mismatch},
    {"1.0&", runtime::type_mismatch},
    {"&H10000%", runtime::type_mismatch},
    {"&H%", runtime::type_mismatch},
    {"&&", runtime::type_mismatch},
};

TEST(ParseNumber, RaisesOverflowAndTypeMismatch) {
  for (const Failing& c : kErrorCases) {
    EXPECT_EQ(error_of(c.text), c.code) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, JustBelowTheDoubleRangeIsNoOverflow) {
  EXPECT_EQ(numtext::parse_number("1.7976931348623156E308"), std::nextafter(DBL_MAX, 0.0));
}

}  // namespace
