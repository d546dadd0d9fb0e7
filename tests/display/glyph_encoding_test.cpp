// The glyphs of code page 437 cells in a terminal's character set, with their '?' fallback, and
// no control byte in any of them.
#include "display/glyph_encoding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "support/glyphs.h"

namespace display {
namespace {

// The glyphs in ASCII are the printable ASCII bytes.
TEST(GlyphEncoding, AsciiGlyphsArePrintableAscii) {
  for (int b = 0; b < 256; ++b) {
    for (char c : support::ascii_glyphs().glyph(static_cast<std::uint8_t>(b))) {
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << b;
    }
  }
}

TEST(GlyphEncoding, AsciiFallback) {
  EXPECT_EQ(support::ascii_glyphs().glyph(0x20), " ");
  EXPECT_EQ(support::ascii_glyphs().glyph(0x00), " ");
  EXPECT_EQ(support::ascii_glyphs().glyph('~'), "~");
  for (int b : {0x01, 0x1B, 0x7F, 0x80, 0x9B, 0xFF}) {
    EXPECT_EQ(support::ascii_glyphs().glyph(static_cast<std::uint8_t>(b)), "?") << b;
  }
}

TEST(GlyphEncoding, Utf8EncodingIsTheUtf8Table) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(support::utf8_glyphs().glyph(byte), support::cp437_utf8(byte)) << "byte " << b;
  }
}

// A set of one byte per character: the identity table (Latin-1) with `changes` made to it.
screen::CharacterSet one_byte_set(std::initializer_list<std::pair<std::uint8_t, char32_t>> changes = {}) {
  screen::CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  for (const auto& [byte, code_point] : changes) table[byte] = code_point;
  return screen::CharacterSet::single_byte(table);
}

TEST(GlyphEncoding, GlyphsInTheTerminalsSetOrAQuestionMark) {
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
  for (const Case& c : latin1_cases) EXPECT_EQ(latin1.glyph(c.cell), c.glyph) << c.name;

  // A set with box drawing at 0x80, the place of a C1 control, and at 0xA0 (as KOI8-R has).
  const GlyphEncoding boxes{one_byte_set({{0x80, U'\u2500'}, {0xA0, U'\u2550'}})};
  EXPECT_EQ(boxes.glyph(0xC4), "?") << "a lone byte at a C1 control's place";
  EXPECT_EQ(boxes.glyph(0xCD), "\xA0");

  // A set whose bytes for a glyph hold a control byte (a shift sequence) or are none at all.
  const GlyphEncoding shifting{screen::CharacterSet::multibyte(
      [](std::span<const std::uint8_t>) { return screen::DecodedChar{screen::DecodedChar::Status::invalid, 0, 1}; },
      [](char32_t code_point) -> std::optional<std::string> {
        if (code_point == U'\u00E9') return std::string("\x1b(Be", 4);
        if (code_point == U'\u00E8') return std::string("\x8e\xa8");
        if (code_point < 0x80) return std::string(1, static_cast<char>(code_point));
        return std::nullopt;
      })};
  EXPECT_EQ(shifting.glyph(0x82), "?");
  EXPECT_EQ(shifting.glyph(0x8A), "\x8e\xa8") << "0x8E leading two bytes is no lone C1";
  EXPECT_EQ(shifting.glyph(0x83), "?");
  EXPECT_EQ(shifting.glyph('z'), "z");
}

// In every encoding, no glyph holds a control byte or is a lone C1 byte.
TEST(GlyphEncoding, NoEncodingSendsAControl) {
  const GlyphEncoding encodings[] = {support::utf8_glyphs(), support::ascii_glyphs(),
                                     GlyphEncoding{one_byte_set()},
                                     GlyphEncoding{one_byte_set({{0x9B, U'\u00E9'}, {0x07, U'\u00E8'}})}};
  for (const GlyphEncoding& encoding : encodings) {
    for (int b = 0; b < 256; ++b) {
      const std::string_view glyph = encoding.glyph(static_cast<std::uint8_t>(b));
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
}  // namespace display
