#include "numtext/parse_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <random>
#include <string>

#include "numtext/decimal_number.h"
#include "numtext/detail/whole_number.h"
#include "numtext/plain_number.h"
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

const Parsed decimal_cases[] = {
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
    // The plain shapes the program writes, and their near relatives that take the full rules.
    {" 12345 ", 12345},
    {"-7 ", -7},
    {" .5 ", 0.5},
    {" 1.234568E+07 ", 12345680},
    {"1.234568E-30", 1.234568e-30},
    {"-1.401298E-45", -1.401298e-45},
    {"3.402823E+38", 3.402823e38},
    {"12345678901234567", 12345678901234567.0},
    {"9007199254740993", 9007199254740992.0},  // 2^53 + 1, a tie, rounds to even
    {"123456789012345678901", 123456789012345678000.0},
    {"12345 6", 123456},
    {"12345\t", 12345},
    {"1.5E+", 1.5},
};

TEST(ParseNumber, DecimalForms) {
  for (const Parsed& c : decimal_cases) {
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

// The ampersand forms: the value, or the error the type character raises. The type check sees
// the 32-bit value of the digits, the result reads a value with zero upper 16 bits as 16 bits.
struct Based {
  std::string text;
  double value;
  int code;
};

const Based based_cases[] = {
    {"&H1F", 31, 0},
    {"&h1f", 31, 0},
    {"&HFFFF", -1, 0},
    {"&O177777", -1, 0},
    {"&H8000", -32768, 0},
    {"&H7FFF", 32767, 0},
    {"&H10000", 65536, 0},
    {"&HFFFFFFFF", -1, 0},
    {"&H80000000", -2147483648.0, 0},
    {"&17", 15, 0},
    {"&o17", 15, 0},
    {"&", 0, 0},
    {"&H", 0, 0},
    {"&HG", 0, 0},
    {"&18", 1, 0},
    {"&H-1F", -31, 0},
    {"&H+1F", 31, 0},
    {"&-17", -15, 0},
    {"&H-0", 0, 0},
    {"&H 1F", 0, 0},
    {"  &H1F", 31, 0},
    {"&H123456789", 0x23456789, 0},
    {"&H1F&", 31, 0},
    {"&H1F#", 31, 0},
    // % admits -32768 to 32767 of the digits' 32-bit value.
    {"&H7FFF%", 32767, 0},
    {"&HFFFF%", 0, runtime::type_mismatch},
    {"&H8000%", 0, runtime::type_mismatch},
    {"&O177777%", 0, runtime::type_mismatch},
    {"&H-8000%", 0, runtime::type_mismatch},
    {"&HFFFFFFFF%", -1, 0},
    {"&HFFFF8000%", -32768, 0},
    {"&HFFFF7FFF%", 0, runtime::type_mismatch},
    {"&H10000%", 0, runtime::type_mismatch},
    {"&H%", 0, runtime::type_mismatch},
    // & admits every 32-bit value; # and ! change nothing.
    {"&HFFFF&", -1, 0},
    {"&H8000&", -32768, 0},
    {"&H80000000&", -2147483648.0, 0},
    {"&HFFFF#", -1, 0},
    {"&H8000!", -32768, 0},
    {"&&", 0, runtime::type_mismatch},
};

TEST(ParseNumber, AmpersandForms) {
  for (const Based& c : based_cases) {
    EXPECT_EQ(error_of(c.text), c.code) << '"' << c.text << '"';
    if (c.code != 0) continue;
    const double v = numtext::parse_number(c.text);
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    EXPECT_FALSE(v == 0 && std::signbit(v)) << '"' << c.text << '"';
  }
}

struct Failing {
  const char* text;
  int code;
};

const Failing error_cases[] = {
    {"1E400", runtime::overflow},
    {"-1E400", runtime::overflow},
    {"1.7976931348623157E308", runtime::overflow},  // the largest double itself
    {"17976931348623158E292", runtime::overflow},
    {"1E99999999999999999999", runtime::overflow},
    {"1.5E1234", runtime::overflow},
    {"-1.7976931348623157E308 ", runtime::overflow},
    {"1.5%", runtime::type_mismatch},
    {"40000%", runtime::type_mismatch},
    {"-32769%", runtime::type_mismatch},
    {"1E2%", runtime::type_mismatch},
    {"%", runtime::type_mismatch},
    {"-%", runtime::type_mismatch},
    {"2147483648&", runtime::type_mismatch},
    {"1.0&", runtime::type_mismatch},
};

TEST(ParseNumber, RaisesOverflowAndTypeMismatch) {
  for (const Failing& c : error_cases) {
    EXPECT_EQ(error_of(c.text), c.code) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, JustBelowTheDoubleRangeIsNoOverflow) {
  EXPECT_EQ(numtext::parse_number("1.7976931348623156E308"), std::nextafter(DBL_MAX, 0.0));
}

// The fast path for plain shapes must give what the full rules give, on texts near its edges:
// 1 to 19 digits (it takes at most 17), a point anywhere, exponents to the ends of the double
// range and beyond, trailing blanks, and a last character that is not a blank.
TEST(ParseNumber, PlainShapesReadAsTheFullRules) {
  std::mt19937 random(7);
  const std::string tails[] = {"", " ", "   ", "%", "#", " 5", "\t", "x"};
  int plain = 0;
  for (int i = 0; i < 200'000; ++i) {
    std::string text = random() % 3 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 19);
    const int point = static_cast<int>(random() % (digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + (d == 0 && random() % 4 != 0 ? 1 + random() % 9 : random() % 10));
    }
    if (random() % 4 != 0) {
      text += 'E';
      const int exponent = static_cast<int>(random() % 700) - 350;
      if (exponent >= 0 && random() % 2 == 0) text += '+';
      text += std::to_string(exponent);
    }
    text += tails[random() % std::size(tails)];
    const std::optional<double> fast = numtext::plain_number(text);
    if (!fast) continue;
    ++plain;
    double full = 0;
    try {
      full = numtext::decimal_number(text);
    } catch (const runtime::RuntimeError& e) {
      ADD_FAILURE() << '"' << text << "\" gives " << *fast << " and error " << e.code();
      continue;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast), std::bit_cast<std::uint64_t>(full))
        << '"' << text << '"';
  }
  EXPECT_GT(plain, 50'000);  // the generator must reach the fast path often
}

// The fast path for a score file's whole numbers must give what the full rules give on texts at
// its edges: blanks, tabs and line feeds before, 0 to 11 digits (it takes at most 9), signs,
// points and exponents, what may follow the digits, and any byte in place of one of them.
TEST(ParseNumber, WholeNumbersOnTheFastPathReadAsTheFullRules) {
  std::mt19937 random(11);
  const std::string heads[] = {"", " ", "  ", "\t", "\n", "-", " -", " +", ".", " ."};
  const std::string tails[] = {"", " ", "  ", " 5", "E2", ".", "%", "#", "x", "\t", "\r"};
  int fast_path = 0;
  for (int i = 0; i < 200'000; ++i) {
    std::string text = heads[random() % std::size(heads)];
    const int digits = static_cast<int>(random() % 12);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    text += tails[random() % std::size(tails)];
    // Now and then one byte of any value in place of another: every digit position is read.
    if (!text.empty() && random() % 6 == 0) text[random() % text.size()] = static_cast<char>(random());
    const std::optional<double> fast = numtext::detail::whole_number(text);
    if (!fast) continue;
    ++fast_path;
    const std::size_t start = text.find_first_not_of(" \t\n");
    double full = 0;
    try {
      full = numtext::decimal_number(std::string_view(text).substr(start));
    } catch (const runtime::RuntimeError& e) {
      ADD_FAILURE() << '"' << text << "\" gives " << *fast << " and error " << e.code();
      continue;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast), std::bit_cast<std::uint64_t>(full))
        << '"' << text << '"';
  }
  EXPECT_GT(fast_path, 4'000);  // the generator must reach the fast path often
}

}  // namespace
