// Field extraction for input_line: quotes, commas and blanks.
#include "editor/input_field.h"

namespace editor {

std::optional<std::string> take_field(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  // An empty or all-blank line is a valid empty field, not a rejected one.
  if (start == std::string_view::npos) return std::string();
  if (line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    if (close == std::string_view::npos) return std::string(line.substr(start + 1));
    // When the closing quote ends the line, the search starts past the end and finds nothing, so
    // the field is accepted.
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(start + 1, close - start - 1));
  }
  // Quotes after the first character don't shield a comma: a"b,c" is rejected.
  if (line.find(',', start) != std::string_view::npos) return std::nullopt;
  // Always finds a character, since the one at start is not blank.
  const std::size_t last = line.find_last_not_of(' ');
  return std::string(line.substr(start, last - start + 1));
}

}  // namespace editor
