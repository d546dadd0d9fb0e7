// The locale deciding the terminal's character set: its name, and the character sets of locales
// built for the test with localedef (the machine may have none but C, C.UTF-8 and POSIX).
#include "display/locale_charset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/glyph_encoding.h"

// glibc's newlocale leaks its copy of LOCPATH, once per call; the locale tests set LOCPATH.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace display {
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

TEST(LocaleName, IsTheCOrPosixLocaleWhenNoneIsSet) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool c_or_posix;
  };
  static const Case cases[] = {
      {nullptr, nullptr, nullptr, true},
      {"", "", "", true},
      {nullptr, nullptr, "C", true},
      {nullptr, nullptr, "POSIX", true},
      {"C", nullptr, "fr_FR.ISO-8859-1", true},  // LC_ALL rules
      {nullptr, "C", "fr_FR.ISO-8859-1", true},
      {nullptr, nullptr, "C.UTF-8", false},
      {nullptr, "fr_FR.ISO-8859-1", "C", false},
      {"", "", "fr_FR.ISO-8859-1", false},
      {nullptr, nullptr, "c", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(locale_name_is_c_or_posix(c.lc_all, c.lc_ctype, c.lang), c.c_or_posix)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// `bytes` read in `set`.
screen::DecodedChar decode(const screen::CharacterSet& set, const std::string& bytes) {
  return set.decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// fr_FR in Latin-1 and ja_JP in EUC-JP, built once into a temporary directory that LOCPATH names.
class BuiltLocales : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory = std::filesystem::temp_directory_path() /
                ("glyph_encoding_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // The output is a path: a bare name would go into the system's locale archive instead.
    const struct {
      const char* source;
      const char* charmap;
      const char* name;
    } locales[] = {{"fr_FR", "ISO-8859-1", "fr_FR.ISO-8859-1"}, {"ja_JP", "EUC-JP", "ja_JP.EUC-JP"}};
    for (const auto& locale : locales) {
      const std::string command = std::string("localedef -i ") + locale.source + " -f " +
                                  locale.charmap + " '" + (directory / locale.name).string() +
                                  "' >/dev/null 2>&1";
      built = built && std::system(command.c_str()) == 0;
    }
    ::setenv("LOCPATH", directory.c_str(), 1);
  }
  static void TearDownTestSuite() {
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(directory);
  }

  void SetUp() override { ASSERT_TRUE(built) << "localedef (Debian's locales package) failed"; }
  void TearDown() override {
    if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
  }

  // The locale `name` from the built ones; it lives until the end of the test.
  locale_t open(const char* name) {
    locale_ = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    EXPECT_NE(locale_, static_cast<locale_t>(0)) << name;
    return locale_;
  }

  static inline std::filesystem::path directory;
  static inline bool built = true;

 private:
  locale_t locale_ = static_cast<locale_t>(0);
};

TEST_F(BuiltLocales, Latin1IsItsTableOfBytes) {
  const locale_t latin1 = open("fr_FR.ISO-8859-1");
  ASSERT_NE(latin1, static_cast<locale_t>(0));
  const screen::CharacterSet set = character_set_of(latin1);
  EXPECT_EQ(decode(set, "\xe9").code_point, U'\u00E9');
  EXPECT_EQ(decode(set, "\xa4").code_point, U'\u00A4');
  EXPECT_EQ(decode(set, "\xe9").length, 1u);
  EXPECT_EQ(set.encode(U'\u00E9'), "\xe9");
  EXPECT_EQ(set.encode(U'\u2500'), std::nullopt);
  const GlyphEncoding glyphs(set);
  EXPECT_EQ(glyphs.glyph(0x82), "\xe9");
  EXPECT_EQ(glyphs.glyph(0x9B), "\xa2");
  EXPECT_EQ(glyphs.glyph(0xB0), "?");
  EXPECT_EQ(glyphs.glyph('A'), "A");
}

TEST_F(BuiltLocales, EucJpReadsAndWritesThroughTheLocale) {
  const locale_t euc_jp = open("ja_JP.EUC-JP");
  ASSERT_NE(euc_jp, static_cast<locale_t>(0));
  const screen::CharacterSet set = character_set_of(euc_jp);
  const screen::DecodedChar hiragana_a = decode(set, "\xa4\xa2x");
  EXPECT_EQ(hiragana_a.status, screen::DecodedChar::Status::complete);
  EXPECT_EQ(hiragana_a.code_point, U'\u3042');
  EXPECT_EQ(hiragana_a.length, 2u);
  EXPECT_EQ(decode(set, "\xa4").status, screen::DecodedChar::Status::incomplete);
  EXPECT_EQ(decode(set, "\xff").status, screen::DecodedChar::Status::invalid);
  const GlyphEncoding glyphs(set);
  EXPECT_EQ(glyphs.glyph(0x82), "\x8f\xab\xb1");  // e acute, three bytes
  EXPECT_EQ(glyphs.glyph(0xC4), "\xa8\xa1");      // box drawing
  EXPECT_EQ(glyphs.glyph(0xE0), "\xa6\xc1");      // alpha
  EXPECT_EQ(glyphs.glyph(0xB0), "?");             // light shade: none in EUC-JP
  EXPECT_EQ(glyphs.glyph('A'), "A");
}

TEST_F(BuiltLocales, TheProgramsLocaleFromItsEnvironment) {
  struct Case {
    const char* lc_all;
    std::string typed;
    screen::DecodedChar::Status status;
    char32_t code_point;
    bool c_or_posix;
  };
  const Case cases[] = {
      {"fr_FR.ISO-8859-1", "\xe9", screen::DecodedChar::Status::complete, U'\u00E9', false},
      {"C.UTF-8", "\xc3\xa9", screen::DecodedChar::Status::complete, U'\u00E9', false},
      {"C", "\xe9", screen::DecodedChar::Status::invalid, 0, true},
      {"xx_XX.ISO-8859-1", "\xe9", screen::DecodedChar::Status::invalid, 0, false},  // not there: ASCII
  };
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.lc_all, 1);
    const LocaleCharacterSet locale = read_locale_character_set();
    const screen::DecodedChar got = decode(locale.set, c.typed);
    EXPECT_EQ(got.status, c.status) << c.lc_all;
    EXPECT_EQ(got.code_point, c.code_point) << c.lc_all;
    EXPECT_EQ(locale.c_or_posix, c.c_or_posix) << c.lc_all;
  }
  ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace display
