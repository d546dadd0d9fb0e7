// Redirected output in the locale's character set: the bytes from 80h up as their glyphs, every
// other byte as it stands, in texts of every length around the eight bytes looked at together.
#include "display/glyph_text_sink.h"

#include <gtest/gtest.h>

#include <string>

#include "support/glyphs.h"

namespace display {
namespace {

// Keeps the bytes and the number of calls apart, because a sink that passed a text on in pieces
// would gather the same `text` and only `writes` would show it.
class StringSink : public TextSink {
 public:
  void write(std::string_view bytes) override {
    text.append(bytes);
    ++writes;
  }
  std::string text;
  int writes = 0;
};

// Latin-1 gives each byte the code point of the same number, so the identity table is the whole
// set: byte E9h stands for U+00E9.
screen::CharacterSet latin1() {
  screen::CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  return screen::CharacterSet::single_byte(table);
}

TEST(GlyphTextSink, HighBytesBecomeGlyphsOtherBytesStand) {
  const GlyphEncoding latin(latin1());
  struct Case {
    const char* name;
    const GlyphEncoding& encoding;
    std::string bytes;
    std::string written;
  };
  // Cell 82h is e acute: two bytes in UTF-8, the single byte E9h in Latin-1, and '?' in ASCII.
  // Cell B0h, light shade, has no place in Latin-1 and falls back to '?' there too.
  const Case cases[] = {
      {"UTF-8", support::utf8_glyphs(), "Caf\x82 \xB0\r\n", "Caf\xC3\xA9 \xE2\x96\x91\r\n"},
      {"UTF-8, control bytes stand", support::utf8_glyphs(), "\x01\x1B[2J\x7F\x82",
       "\x01\x1B[2J\x7F\xC3\xA9"},
      {"UTF-8, high bytes only", support::utf8_glyphs(), "\x82\x82", "\xC3\xA9\xC3\xA9"},
      {"Latin-1", latin, "Caf\x82 \xB0\r\n", "Caf\xE9 ?\r\n"},
      {"ASCII", support::ascii_glyphs(), "Caf\x82", "Caf?"},
      {"no high byte", support::utf8_glyphs(), " 1 : 12400 \r\n", " 1 : 12400 \r\n"},
  };
  for (const Case& c : cases) {
    StringSink out;
    GlyphTextSink sink(out, c.encoding);
    sink.write(c.bytes);
    EXPECT_EQ(out.text, c.written) << c.name;
    EXPECT_EQ(out.writes, 1) << c.name << ": one write for one text";
  }
}

// Lengths 1 to 40 put the high byte at each offset within a group of eight and in the remainder
// after the last group. For length 3 and place 1 the expected text is 'a', C3h, A9h, 'a', one byte
// longer than the input.
TEST(GlyphTextSink, HighByteAtEveryPlaceOfTextsOfEveryLength) {
  for (std::size_t length = 1; length <= 40; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string bytes(length, 'a');
      bytes[at] = '\x82';
      std::string expected(length - 1, 'a');
      expected.insert(at, "\xC3\xA9");
      StringSink out;
      GlyphTextSink sink(out, support::utf8_glyphs());
      sink.write(bytes);
      EXPECT_EQ(out.text, expected) << "length " << length << ", at " << at;
    }
  }
}

}  // namespace
}  // namespace display
