// The one text field of a line typed at input_line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The field of `line`: leading blanks skipped; a field opened by a double quote runs to the next
// double quote (or the end of the line) byte for byte; any other field runs to the first comma
// with its trailing blanks removed. Nothing when more than blanks follows the field (a comma
// outside double quotes, or text after the closing double quote): the line must be typed again.
std::optional<std::string> take_field(std::string_view line);

}  // namespace editor
