// ASCII: the ten digits, and case folding: the letters change case; their neighbours and the
// bytes past ASCII do not.
#include "runtime/ascii.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Ascii, OnlyTheTenDigitsAreDigits) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool digit = std::string_view("0123456789").find(c) != std::string_view::npos;
    EXPECT_EQ(runtime::is_digit(c), digit) << b;
  }
}

TEST(Ascii, OnlyTheLettersChangeCase) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool upper = b >= 'A' && b <= 'Z';
    const bool lower = b >= 'a' && b <= 'z';
    EXPECT_EQ(runtime::ascii_lower(c), upper ? static_cast<char>(b + 32) : c) << b;
    EXPECT_EQ(runtime::ascii_upper(c), lower ? static_cast<char>(b - 32) : c) << b;
  }
}

TEST(Ascii, EqualIgnoringCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"UTF-8", "utf-8", true}, {"WQ.GS", "wq.gs", true}, {"", "", true},
      {"wq", "wq.gs", false},   {"@", "`", false},        {"[", "{", false},
  };
  for (const auto& c : cases) EXPECT_EQ(runtime::equal_ignoring_case(c.a, c.b), c.equal) << c.a;
}

}  // namespace
