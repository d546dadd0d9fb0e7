// The listing's entry numbers counted up against the number text formed for each.
#include "app/entry_number.h"

#include <gtest/gtest.h>

#include <string>

#include "numtext/number_text.h"

namespace app_test {
namespace {

std::string print_number_text(std::uint32_t n) {
  return std::string(numtext::number_text(static_cast<float>(n)).view()) + ' ';
}

// Every number up to past 10^7, where the form changes to the exponent shape, and beyond 2^24,
// where whole numbers stop being exact.
TEST(EntryNumberTest, EveryNumberAsPrintNumberWritesIt) {
  app::EntryNumber number;
  for (std::uint32_t n = 1; n <= 10'000'100; ++n, number.advance()) {
    if (number.text() != print_number_text(n)) {
      FAIL() << n << ": \"" << number.text() << "\", not \"" << print_number_text(n) << '"';
    }
  }
}

TEST(EntryNumberTest, BeyondExactWholeNumbers) {
  app::EntryNumber number;
  for (std::uint32_t n = 1; n < 16'777'210; ++n) number.advance();
  for (std::uint32_t n = 16'777'210; n <= 16'777'230; ++n, number.advance()) {
    EXPECT_EQ(number.text(), print_number_text(n)) << n;
  }
}

}  // namespace
}  // namespace app_test
