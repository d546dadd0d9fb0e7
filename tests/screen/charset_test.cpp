// The character sets as data: UTF-8, a table of 256 bytes, ASCII; typed bytes to code points and
// code points to the bytes that show them.
#include "screen/charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace screen {
namespace {

using Status = DecodedChar::Status;

// `bytes` read in `set`.
DecodedChar decode(const CharacterSet& set, const std::string& bytes) {
  return set.decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

struct Case {
  std::string bytes;
  Status status;
  char32_t code_point;
  std::size_t length;
};

void expect_decoded(const CharacterSet& set, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const DecodedChar got = decode(set, c.bytes);
    EXPECT_EQ(got.status, c.status) << testing::PrintToString(c.bytes);
    if (c.status == Status::complete) {
      EXPECT_EQ(got.code_point, c.code_point) << testing::PrintToString(c.bytes);
    }
    EXPECT_EQ(got.length, c.length) << testing::PrintToString(c.bytes);
  }
}

// The identity table with `changes` made to it.
CharacterSet table_set(std::initializer_list<std::pair<std::uint8_t, char32_t>> changes) {
  CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  for (const auto& [byte, code_point] : changes) table[byte] = code_point;
  return CharacterSet::single_byte(table);
}

TEST(CharacterSet, Utf8ReadsAndWritesEveryPlane) {
  const CharacterSet utf8 = CharacterSet::utf8();
  expect_decoded(utf8, {
      {"A", Status::complete, U'A', 1},
      {"\xc3\xa9x", Status::complete, U'\u00E9', 2},
      {"\xe2\x94\x80", Status::complete, U'\u2500', 3},
      {"\xf0\x9f\x98\x80", Status::complete, U'\U0001F600', 4},
      {"\xe2\x94", Status::incomplete, 0, 0},
      {"\xff", Status::invalid, 0, 1},
  });
  const std::pair<char32_t, std::optional<std::string>> forms[] = {
      {U'A', "A"},
      {U'\u00E9', "\xc3\xa9"},
      {U'\u2500', "\xe2\x94\x80"},
      {U'\U0001F600', "\xf0\x9f\x98\x80"},
      {U'\U0010FFFF', "\xf4\x8f\xbf\xbf"},
      {0xD800, std::nullopt},
      {0x110000, std::nullopt},
  };
  for (const auto& [code_point, bytes] : forms) {
    EXPECT_EQ(utf8.encode(code_point), bytes) << static_cast<unsigned>(code_point);
    if (bytes) {
      EXPECT_EQ(decode(utf8, *bytes).code_point, code_point);
    }
  }
}

TEST(CharacterSet, OneByteTableBothWays) {
  // Latin-9 has the euro sign where Latin-1 has the currency sign, and no currency sign at all.
  const CharacterSet latin9 = table_set({{0xA4, U'\u20AC'}, {0xE0, CharacterSet::no_character}});
  expect_decoded(latin9, {
      {"\xe9", Status::complete, U'\u00E9', 1},
      {"\xa4\xa4", Status::complete, U'\u20AC', 1},
      {"\x80", Status::complete, U'\u0080', 1},
      {"\xe0", Status::invalid, 0, 1},
  });
  const std::pair<char32_t, std::optional<std::string>> forms[] = {
      {U'\u00E9', "\xe9"},     {U'\u20AC', "\xa4"},   {U'\u00A4', std::nullopt},
      {U'\u00E0', std::nullopt}, {U'\u2500', std::nullopt}, {U'A', "A"},
      {CharacterSet::no_character, std::nullopt},
  };
  for (const auto& [code_point, bytes] : forms) {
    EXPECT_EQ(latin9.encode(code_point), bytes) << static_cast<unsigned>(code_point);
  }
  // Two bytes for one character: the lower one writes it.
  EXPECT_EQ(table_set({{0xF0, U'\u00E9'}}).encode(U'\u00E9'), "\xe9");
  EXPECT_EQ(table_set({{0x90, U'\u00E9'}}).encode(U'\u00E9'), "\x90");
}

TEST(CharacterSet, AsciiHasNothingFrom0x80Up) {
  const CharacterSet ascii = CharacterSet::ascii();
  expect_decoded(ascii, {
      {"~", Status::complete, U'~', 1},
      {"\x7f", Status::complete, U'\x7f', 1},
      {"\x80", Status::invalid, 0, 1},
      {"\xe9", Status::invalid, 0, 1},
  });
  EXPECT_EQ(ascii.encode(U'z'), "z");
  EXPECT_EQ(ascii.encode(U'\u00E9'), std::nullopt);
  EXPECT_EQ(ascii.encode(0x80), std::nullopt);
}

}  // namespace
}  // namespace screen
