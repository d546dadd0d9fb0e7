// parse_number on long digit strings, long exponents, the edges of the double range and the long
// forms with blanks and type characters: pinned values, which the exact reference must give as
// well, and families of such texts read by both.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "numtext/parse_number.h"
#include "runtime/error.h"
#include "support/reference_number.h"

namespace {

using reference::Reading;

// parse_number's reading of `text`: its value, or the error it raises.
Reading program_reading(std::string_view text) {
  try {
    return {numtext::parse_number(text), 0};
  } catch (const runtime::RuntimeError& e) {
    return {0, e.code()};
  }
}

// Two readings alike: the same error, or no error and the same value to the bit (the sign of
// zero included).
bool alike(const Reading& a, const Reading& b) {
  if (a.error != b.error) return false;
  return a.error != 0 ||
         std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

std::string describe(const Reading& r) {
  if (r.error != 0) return "error " + std::to_string(r.error);
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (%a)", r.value, r.value);
  return text;
}

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();
constexpr double smallest_normal = std::numeric_limits<double>::min();
constexpr int overflow_error = runtime::overflow;
constexpr int type_mismatch_error = runtime::type_mismatch;

struct Pinned {
  std::string text;
  Reading expected;
};

const Pinned pinned[] = {
    // 17 digits: all of them count.
    {"12345678901234567", {12345678901234568.0}},
    {"1.2345678901234567E-5", {1.2345678901234568e-5}},
    {"98765432109876543E+300", {0, overflow_error}},
    // 18 digits, the most that are taken, under exponents of every length.
    {"123456789012345678", {1.2345678901234568e17}},
    {"1.23456789012345678E-999999", {0}},
    {"-1.23456789012345678E-999999", {-0.0}},
    {"1.23456789012345678E+999999", {0, overflow_error}},
    {"1.23456789012345678E-1000000", {0}},
    {"1.23456789012345678E+9999999", {0, overflow_error}},
    {"0.123456789012345678E1", {1.2345678901234568}},
    // 19 digits: the 19th is dropped without rounding, and before the point still counts a
    // power of ten. 2^53 + 1 is a tie between two doubles; the digits after it are dropped, so it
    // rounds to even, where all the digits would round up.
    {"1234567890123456789", {1.2345678901234568e18}},
    {"9007199254740993001E-3", {9007199254740992.0}},
    {"90071992547409930001E-4", {9007199254740992.0}},
    // 40 digits.
    {"1234567890123456789012345678901234567890", {1.2345678901234568e39}},
    {"0.1234567890123456789012345678901234567890", {0.12345678901234568}},
    {"9007199254740993000000000000000000000001E-24", {9007199254740992.0}},
    {"12345678901234567890123456789012345678.90E-0000040", {0.0012345678901234567}},
    // Exponents of 1 to 7 digits, both signs, leading zeros and all.
    {"1E1", {10}},
    {"1E-1", {0.1}},
    {"1E22", {1e22}},
    {"1E-22", {1e-22}},
    {"1E23", {1e23}},
    {"1E-23", {1e-23}},
    {"1E308", {1e308}},
    {"1E-308", {1e-308}},
    {"1E1000", {0, overflow_error}},
    {"1E-1000", {0}},
    {"1.5E-0005", {1.5e-5}},
    {"1E+0000022", {1e22}},
    {"1E0000308", {1e308}},
    {"1E-0000308", {1e-308}},
    {"1E0000309", {0, overflow_error}},
    {"2E-0000324", {0}},
    {"1E+99999", {0, overflow_error}},
    {"1E-99999", {0}},
    {"1D-999999", {0}},
    // The overflow edge: the largest double is itself an overflow, and so is every value that
    // rounds to it; just below the midpoint between it and the double below, the double below.
    {"1.7976931348623157E308", {0, overflow_error}},
    {"-1.7976931348623157E308", {0, overflow_error}},
    {"0.17976931348623157E309", {0, overflow_error}},
    {"1.7976931348623156E308", {1.7976931348623155e308}},
    {"1.79769313486231560E308", {1.7976931348623155e308}},
    {"1.79769313486231561E308", {0, overflow_error}},
    {"1797693134862315609999999999999999999999E269", {1.7976931348623155e308}},
    {"17976931348623158E292", {0, overflow_error}},
    // The smallest doubles: half the smallest subnormal rounds to zero, a hair more to it.
    {"4.9406564584124654E-324", {smallest}},
    {"2.4703282292062328E-324", {smallest}},
    {"2.4703282292062327E-324", {0}},
    {"-2.4703282292062327E-324", {-0.0}},
    {"3E-324", {smallest}},
    {"7.5E-325", {0}},
    {"75E-325", {2 * smallest}},
    {"1E-323", {2 * smallest}},
    {"2.2250738585072014E-308", {smallest_normal}},
    {"2.2250738585072011E-308", {2.225073858507201e-308}},
    {"-0.0000000000000000000000000000000000000001234567890123456789E-0000270",
     {-1.23456789012346e-310}},
    {"-0.0000000000000000000000000000000000000001234567890123456789E-0000285", {-0.0}},
    // Long forms: blanks, tabs, carriage returns and line feeds anywhere, and type characters.
    {" - 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 . 5 E - 0 0 0 0 0 1 0 #", {-123456789.01234567}},
    {"\t\n 123456789012345678901234567890 D +\r 5 !", {1.2345678901234567e34}},
    {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 E - 9 9 9 9 9 9", {0}},
    {"1.23456789012345678E-999999 #", {0}},
    {" 000000000000000000000000000000012345 %", {12345}},
    {"-2147483648 &", {-2147483648.0}},
    {"12345678901234567890%", {0, type_mismatch_error}},
    {"1234567890123456789012345678901234567890&", {0, type_mismatch_error}},
    {"1E-999999%", {0, type_mismatch_error}},
    {"1E+999999%", {0, overflow_error}},
    // The ampersand forms, read without skipping anything after the leading blanks; digits past
    // 32 bits wrap.
    {" \t\n&H-7FFF%", {-32767}},
    {"&O37777777777&", {-1}},
    {"&H 1F", {0}},
    {"&H123456789ABCDEF0", {-1698898192.0}},
    {"&H10000%", {0, type_mismatch_error}},
    // The 255th character after the leading blanks is the last one looked at, in the exponent too.
    {"1" + std::string(251, ' ') + "E55", {1e55}},
    {"1" + std::string(252, ' ') + "E55", {1e5}},
};

TEST(ParseNumberExact, PinnedReadings) {
  for (const Pinned& row : pinned) {
    const Reading program = program_reading(row.text);
    EXPECT_TRUE(alike(program, row.expected))
        << '"' << row.text << "\" gives " << describe(program) << ", not "
        << describe(row.expected);
    const Reading exact = reference::read_number(row.text);
    EXPECT_TRUE(alike(exact, row.expected))
        << "the reference reads \"" << row.text << "\" as " << describe(exact) << ", not "
        << describe(row.expected);
  }
}

// Texts of the same families from random digits: 17, 18, 19 and 40 of them with the point
// anywhere, exponents of 1 to 7 digits with either sign around the ends of the double range,
// blanks between any two characters and a type character after.
TEST(ParseNumberExact, FamiliesReadAsTheReference) {
  std::mt19937 random(19);
  const int lengths[] = {17, 18, 19, 40};
  const char* const types[] = {"", "#", "!", "%", "&", " #", "x"};
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int round = 0; round < 20'000; ++round) {
    std::string text = below(3) == 0 ? "-" : "";
    const int length = lengths[below(std::size(lengths))];
    const std::size_t point = below(static_cast<std::size_t>(length) + 2);
    for (int d = 0; d < length; ++d) {
      if (static_cast<std::size_t>(d) == point) text += '.';
      text += static_cast<char>('0' + below(10));
    }
    text += "EeDd"[below(4)];
    const std::size_t sign = below(3);
    if (sign != 0) text += sign == 1 ? '-' : '+';
    // 1 to 7 exponent digits: a magnitude within reach of the double range padded with zeros,
    // nines but for the last two digits (just below a power of ten, where the digits and the
    // point move the power across it), or digits at random.
    const std::size_t width = 1 + below(7);
    std::string exponent;
    switch (below(3)) {
      case 0:
        exponent = std::to_string(below(400));
        exponent.insert(0, width > exponent.size() ? width - exponent.size() : 0, '0');
        break;
      case 1:
        exponent = std::string(width, '9') + std::to_string(10 + below(90));
        break;
      default:
        while (exponent.size() < width) exponent += static_cast<char>('0' + below(10));
    }
    text += exponent.substr(exponent.size() - width);
    text += types[below(std::size(types))];
    if (below(3) == 0) {
      for (std::size_t at = 1 + below(4); at < text.size(); at += 1 + below(6)) {
        text.insert(at, 1, " \t\r\n"[below(4)]);
      }
    }
    const Reading program = program_reading(text);
    const Reading exact = reference::read_number(text);
    ASSERT_TRUE(alike(program, exact)) << '"' << text << "\" gives " << describe(program)
                                       << ", the reference " << describe(exact);
  }
}

}  // namespace
