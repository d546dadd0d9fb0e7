// The code page 437 glyphs against glibc's own CP437 converter, and the reverse lookup.
#include "screen/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "screen/utf8.h"

namespace screen {
namespace {

// Converts one byte from CP437 to UTF-8 with iconv(3): an independent table for 0x80-0xFF.
std::string iconv_cp437(std::uint8_t byte) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
  char in = static_cast<char>(byte);
  char out[8] = {};
  char* inp = &in;
  char* outp = out;
  size_t inleft = 1;
  size_t outleft = sizeof out;
  iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  return std::string(out, static_cast<size_t>(outp - out));
}

TEST(Cp437, HighHalfMatchesIconv) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(encode_utf8(cp437_code_point(byte)), iconv_cp437(byte)) << "byte 0x" << std::hex << b;
  }
}

TEST(Cp437, ControlBytesHaveTheirPictures) {
  struct Case { std::uint8_t byte; char32_t glyph; const char* utf8; };
  static const Case cases[] = {
      {0x00, U' ', " "},          {0x01, U'\u263A', "\u263A"}, {0x07, U'\u2022', "\u2022"},
      {0x0A, U'\u25D9', "\u25D9"}, {0x0D, U'\u266A', "\u266A"}, {0x1B, U'\u2190', "\u2190"},
      {0x1F, U'\u25BC', "\u25BC"}, {0x41, U'A', "A"},           {0x7F, U'\u2302', "\u2302"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_code_point(c.byte), c.glyph) << int{c.byte};
    EXPECT_EQ(encode_utf8(cp437_code_point(c.byte)), c.utf8) << int{c.byte};
  }
}

// No glyph is a C0 or C1 control or DEL.
TEST(Cp437, NoGlyphIsAControl) {
  for (int b = 0; b < 256; ++b) {
    char32_t cp = cp437_code_point(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) << "byte " << b;
  }
}

TEST(Cp437, ReverseLookupRoundTripsEveryGlyph) {
  for (int b = 1; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(cp437_byte_of(cp437_code_point(byte)), byte) << "byte " << b;
  }
  EXPECT_EQ(cp437_byte_of(U' '), std::uint8_t{0x20});
}

TEST(Cp437, ReverseLookupRefusesWhatHasNoGlyph) {
  for (char32_t cp : {U'\0', U'\x1B', U'\r', U'\x7F', U'\u0080', U'\u009B', U'\u20AC', U'\U0001F600'}) {
    EXPECT_EQ(cp437_byte_of(cp), std::nullopt) << static_cast<unsigned>(cp);
  }
}

}  // namespace
}  // namespace screen
