// The locale's name deciding the glyph encoding.
#include "display/glyph_encoding.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(LocaleName, NamesTheUtf8CharacterSet) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
  };
  static const Case cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, nullptr, "de_DE.UTF-8@euro", true},
      {nullptr, "en_US.UTF-8", "C", true},
      {"C", "en_US.UTF-8", "en_US.UTF-8", false},  // LC_ALL rules
      {"", "", "fr_FR.UTF-8", true},                // empty ones do not count
      {nullptr, nullptr, "en_US.ISO-8859-1", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(locale_name_says_utf8(c.lc_all, c.lc_ctype, c.lang), c.utf8)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace console
