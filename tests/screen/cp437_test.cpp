// The code page 437 glyphs against glibc's own CP437 converter, the reverse lookup, and the glyphs
// in a terminal's character set with their '?' fallback.
#include "screen/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace console {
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
    EXPECT_EQ(cp437_utf8(byte), iconv_cp437(byte)) << "byte 0x" << std::hex << b;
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
    EXPECT_EQ(cp437_utf8(c.byte), c.utf8) << int{c.byte};
  }
}

// No glyph may carry a C0 or C1 control or DEL to the terminal.
TEST(Cp437, NoGlyphIsAControl) {
  for (int b = 0; b < 256; ++b) {
    char32_t cp = cp437_code_point(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) << "byte " << b;
    for (char c : cp437_glyph(static_cast<std::uint8_t>(b), GlyphEncoding::ascii)) {
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << b;
    }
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

TEST(Cp437, AsciiFallback) {
  EXPECT_EQ(cp437_glyph(0x20, GlyphEncoding::ascii), " ");
  EXPECT_EQ(cp437_glyph(0x00, GlyphEncoding::ascii), " ");
  EXPECT_EQ(cp437_glyph('~', GlyphEncoding::ascii), "~");
  for (int b : {0x01, 0x1B, 0x7F, 0x80, 0x9B, 0xFF}) {
    EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(b), GlyphEncoding::ascii), "?") << b;
  }
}

TEST(Cp437, Utf8EncodingIsTheUtf8Table) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(cp437_glyph(byte, GlyphEncoding::utf8), cp437_utf8(byte)) << "byte " << b;
  }
}

// A set of one byte per character: the identity table (Latin-1) with `changes` made to it.
CharacterSet one_byte_set(std::initializer_list<std::pair<std::uint8_t, char32_t>> changes = {}) {
  CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  for (const auto& [byte, code_point] : changes) table[byte] = code_point;
  return CharacterSet::single_byte(table);
}

TEST(Cp437, GlyphsInTheTerminalsSetOrAQuestionMark) {
  struct Case {
    const char* name;
    std::uint8_t cell;
    std::string glyph;
  };
  const GlyphEncoding latin1{one_byte_set()};
  const Case latin1_cases[] = {
      {"e acute", 0x82, "\xE9"},        {"C cedilla", 0x80, "\xC7"},  {"y diaeresis", 0x98, "\xFF"},
      {"no-break space", 0xFF, "\xA0"}, {"cent", 0x9B, "\xA2"},       {"pilcrow", 0x14, "\xB6"},
      {"section", 0x15, "\xA7"},        {"blank of 0x00", 0x00, " "}, {"letter", 'A', "A"},
      {"light shade", 0xB0, "?"},       {"smiley", 0x01, "?"},        {"house", 0x7F, "?"},
      {"alpha", 0xE0, "?"},             {"escape's arrow", 0x1B, "?"},
  };
  for (const Case& c : latin1_cases) EXPECT_EQ(cp437_glyph(c.cell, latin1), c.glyph) << c.name;

  // A set with box drawing at 0x80, the place of a C1 control, and at 0xA0 (as KOI8-R has).
  const GlyphEncoding boxes{one_byte_set({{0x80, U'\u2500'}, {0xA0, U'\u2550'}})};
  EXPECT_EQ(cp437_glyph(0xC4, boxes), "?") << "a lone byte at a C1 control's place";
  EXPECT_EQ(cp437_glyph(0xCD, boxes), "\xA0");

  // A set whose bytes for a glyph hold a control byte (a shift sequence) or are none at all.
  const GlyphEncoding shifting{CharacterSet::multibyte(
      [](std::span<const std::uint8_t>) { return DecodedChar{DecodedChar::Status::invalid, 0, 1}; },
      [](char32_t code_point) -> std::optional<std::string> {
        if (code_point == U'\u00E9') return std::string("\x1b(Be", 4);
        if (code_point == U'\u00E8') return std::string("\x8e\xa8");
        if (code_point < 0x80) return std::string(1, static_cast<char>(code_point));
        return std::nullopt;
      })};
  EXPECT_EQ(cp437_glyph(0x82, shifting), "?");
  EXPECT_EQ(cp437_glyph(0x8A, shifting), "\x8e\xa8") << "0x8E leading two bytes is no lone C1";
  EXPECT_EQ(cp437_glyph(0x83, shifting), "?");
  EXPECT_EQ(cp437_glyph('z', shifting), "z");
}

// In every encoding, no glyph holds a control byte or is a lone C1 byte.
TEST(Cp437, NoEncodingSendsAControl) {
  const GlyphEncoding encodings[] = {GlyphEncoding::utf8, GlyphEncoding::ascii,
                                     GlyphEncoding{one_byte_set()},
                                     GlyphEncoding{one_byte_set({{0x9B, U'\u00E9'}, {0x07, U'\u00E8'}})}};
  for (const GlyphEncoding& encoding : encodings) {
    for (int b = 0; b < 256; ++b) {
      const std::string_view glyph = cp437_glyph(static_cast<std::uint8_t>(b), encoding);
      ASSERT_FALSE(glyph.empty());
      for (char c : glyph) {
        const auto byte = static_cast<std::uint8_t>(c);
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "cell " << b;
      }
      const auto first = static_cast<std::uint8_t>(glyph[0]);
      EXPECT_FALSE(glyph.size() == 1 && first >= 0x80 && first <= 0x9F) << "cell " << b;
    }
  }
}

}  // namespace
}  // namespace console
