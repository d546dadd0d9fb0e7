// The field of a typed line: blanks, double quotes and commas.
#include "editor/input_field.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

// Runs take_field over a table of typed lines, where an empty result and nullopt differ: a blank
// line is accepted as an empty field.
TEST(InputField, FieldOrRedo) {
  struct Case {
    const char* line;
    std::optional<std::string> field;  // nullopt: "Redo from start"
  };
  // A quote opens a quoted field only as the first nonblank, so 12" long keeps its quote and
  // a"b,c" is refused for its comma. After a closing quote only blanks may follow; without one the
  // field keeps its trailing blanks.
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"abc", "abc"},
      {"  abc  ", "abc"},
      {"a b  c ", "a b  c"},
      {"\"  abc  \"", "  abc  "},
      {"  \"  abc  \"   ", "  abc  "},
      {"\"a,b\"", "a,b"},
      {"\"open to the end ", "open to the end "},
      {"\"\"", ""},
      {"\"", ""},
      {"a\"b\"", "a\"b\""},
      {"12\" long", "12\" long"},
      {"a,b", std::nullopt},
      {"abc,", std::nullopt},
      {",", std::nullopt},
      {"  ,abc", std::nullopt},
      {"a\"b,c\"", std::nullopt},
      {"\"abc\"x", std::nullopt},
      {"\"abc\" x", std::nullopt},
      {"\"abc\",", std::nullopt},
      {"\"abc\"\"", std::nullopt},
  };
  // The brackets make blanks at either end of the line visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(take_field(c.line), c.field) << "line [" << c.line << "]";
}

}  // namespace
}  // namespace editor
