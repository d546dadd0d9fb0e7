// The keys of bytes no terminal sent (redirected input, a command's arguments), read in UTF-8,
// in Latin-1 and with no set (the C locale); and typed characters as the terminal's decoder and
// the stream both take them.
#include "keys/stream_keys.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "keys/typed_character.h"

namespace keys {
namespace {

// Checks how bytes that no terminal sent become keys and text. stream_key_at() gives the first key
// of some bytes and how many it took, typed_bytes_of() converts a whole text or refuses it, and
// read_typed_character() sorts a single character into kinds; tables of cases drive all three.
// latin1() builds the set in which a byte is the code point of its value, and a null set stands
// for the C locale, where bytes pass unchanged. Bytes that form no character are kept here, where
// the terminal's decoder drops them.
screen::CharacterSet latin1() {
  screen::CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  return screen::CharacterSet::single_byte(table);
}

// The span points into `text` without copying, so the string must outlive it; the tables' own
// strings do.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(StreamKeys, BytesAreReadInTheLocalesSetAndAByteOfNoCharacterStandsForItself) {
  const screen::CharacterSet utf8 = screen::CharacterSet::utf8();
  const screen::CharacterSet latin = latin1();
  struct Case {
    const char* name;
    const screen::CharacterSet* set;
    std::string bytes;
    // Decides what an unfinished character means: C3 alone gives no key and length 0 while more
    // may come, but stands for itself with length 1 once the input has ended.
    bool more_to_come;
    Key key;
    std::size_t length;
  };
  // A broken sequence gives up only its first byte: E2 82 x yields E2 with length 1, and reading
  // would go on at 82.
  const Case cases[] = {
      {"UTF-8 é", &utf8, "\xC3\xA9x", true, Key::character(0x82), 2},
      {"UTF-8 ░", &utf8, "\xE2\x96\x91", true, Key::character(0xB0), 3},
      {"UTF-8 €, which code page 437 lacks", &utf8, "\xE2\x82\xAC", true,
       Key::unknown_character(), 3},
      {"UTF-8 C1 control", &utf8, "\xC2\x85", true, Key{}, 2},
      {"UTF-8 ¶, the glyph of 14h", &utf8, "\xC2\xB6", true, Key{}, 2},
      {"UTF-8 stray continuation byte", &utf8, "\x82x", true, Key::character(0x82), 1},
      {"UTF-8 invalid lead byte", &utf8, "\xFF", true, Key::character(0xFF), 1},
      {"UTF-8 broken sequence: its first byte", &utf8, "\xE2\x82x", true, Key::character(0xE2), 1},
      {"UTF-8 cut by the end of the input", &utf8, "\xC3", false, Key::character(0xC3), 1},
      {"UTF-8 waiting for its rest", &utf8, "\xC3", true, Key{}, 0},
      {"UTF-8 ASCII", &utf8, "a", true, Key::character('a'), 1},
      {"UTF-8 line feed", &utf8, "\n", true, Key::character(10), 1},
      {"Latin-1 é", &latin, "\xE9", true, Key::character(0x82), 1},
      {"Latin-1 ¤, which code page 437 lacks", &latin, "\xA4", true, Key::unknown_character(), 1},
      {"C: every byte stands", nullptr, "\xC3\xA9", true, Key::character(0xC3), 1},
      {"C: a high byte", nullptr, "\x82", true, Key::character(0x82), 1},
  };
  for (const Case& c : cases) {
    const StreamKey got = stream_key_at(bytes_of(c.bytes), c.set, c.more_to_come);
    EXPECT_EQ(got.key, c.key) << c.name;
    EXPECT_EQ(got.length, c.length) << c.name;
  }
}

TEST(StreamKeys, TextBecomesItsCodePage437BytesOrIsRefused) {
  const screen::CharacterSet utf8 = screen::CharacterSet::utf8();
  const screen::CharacterSet latin = latin1();
  struct Case {
    const char* name;
    const screen::CharacterSet* set;
    std::string text;
    // nullopt means the text is refused, which is different from the empty string that empty text
    // gives.
    std::optional<std::string> bytes;
  };
  // One character that code page 437 lacks refuses the whole text, even the "a" before the €. A C1
  // control is merely left out, and the text counts as complete, so a cut-off C3 at its end stays
  // as it is.
  const Case cases[] = {
      {"UTF-8", &utf8, "Caf\xC3\xA9 W\xC3\xB6rld", "Caf\x82 W\x94rld"},
      {"UTF-8 with an invalid byte", &utf8, "a\xFF" "b", "a\xFF" "b"},
      {"UTF-8 cut at its end", &utf8, "a\xC3", "a\xC3"},
      {"UTF-8 with a C1 control", &utf8, "a\xC2\x85" "b", "ab"},
      {"UTF-8 with €", &utf8, "a\xE2\x82\xAC", std::nullopt},
      {"Latin-1", &latin, "caf\xE9", "caf\x82"},
      {"Latin-1 with ¤", &latin, "\xA4", std::nullopt},
      {"C", nullptr, "caf\xC3\xA9", "caf\xC3\xA9"},
      {"empty", &utf8, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typed_bytes_of(c.text, c.set), c.bytes) << c.name;
  }
}

TEST(TypedCharacter, OnlyGlyphsOfHighBytesAreTypedCharacters) {
  const screen::CharacterSet utf8 = screen::CharacterSet::utf8();
  using Kind = TypedCharacter::Kind;
  struct Case {
    std::string bytes;
    Kind kind;
    std::uint8_t byte;
    std::size_t length;
  };
  // Only Kind::byte carries a byte. Dropped and refused characters are still taken at full length,
  // an incomplete one takes nothing, and an invalid one takes a single byte: C0 AF, an overlong
  // "/", gives up just its C0.
  const Case cases[] = {
      {"\xC3\x87", Kind::byte, 0x80, 2},           // Ç
      {"\xC2\xA0", Kind::byte, 0xFF, 2},           // no-break space
      {"\xE2\x98\xBA", Kind::dropped, 0, 3},       // ☺, the glyph of 01h
      {"\xE2\x8C\x82", Kind::dropped, 0, 3},       // ⌂, the glyph of 7Fh
      {"\xC2\x9B", Kind::dropped, 0, 2},           // CSI, a C1 control
      {"\xE2\x82\xAC", Kind::refused, 0, 3},       // €
      {"\xF0\x9F\x98\x80", Kind::refused, 0, 4},   // an emoji
      {"\xE2\x82", Kind::incomplete, 0, 0},
      {"\xC0\xAF", Kind::invalid, 0, 1},           // an overlong form
  };
  for (const Case& c : cases) {
    const TypedCharacter got = read_typed_character(bytes_of(c.bytes), utf8);
    EXPECT_EQ(got.kind, c.kind) << c.bytes;
    EXPECT_EQ(got.byte, c.byte) << c.bytes;
    EXPECT_EQ(got.length, c.length) << c.bytes;
  }
}

}  // namespace
}  // namespace keys
