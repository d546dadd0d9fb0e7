// A key's text and code: the empty text, one byte, or the byte 0 and a scan code.
#include "keys/key.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using keys::Key;

TEST(Key, TextAndCodeOfEachKind) {
  const struct {
    Key key;
    std::string text;
    std::uint8_t code;
  } cases[] = {
      {Key{}, "", 0},
      {Key::character('q'), "q", 'q'},
      {Key::character(0), std::string(1, '\0'), 0},
      {Key::scan(keys::scan::f1), std::string("\0\x3B", 2), keys::scan::f1},
      {Key::scan(keys::scan::f12), std::string("\0\x86", 2), keys::scan::f12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.key.text(), c.text);
    EXPECT_EQ(c.key.code(), c.code);
  }
  EXPECT_NE(Key::character(0), Key{}) << "the byte 0 is a key";
  EXPECT_NE(Key::character(0x3B), Key::scan(0x3B));
}

}  // namespace
