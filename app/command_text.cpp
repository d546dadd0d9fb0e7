// Shown texts, failure lines and NAME arguments.
#include "app/command_text.h"

#include <cstdint>

#include "app/score_file_name.h"
#include "editor/input_field.h"
#include "keys/stream_keys.h"

namespace app {
namespace {

constexpr std::string_view program_name = "tallymoor";

// Writes the failure line for the argument `name` as it was given (bytes of the locale's
// character set), in double quotes.
void report_argument(CommandContext& context, std::string_view name, std::string_view cause) {
  std::string line(program_name);
  line.append(": \"").append(name).append("\": ").append(cause).append("\n");
  context.failures.write(line);
}

}  // namespace

void append_shown(std::string& out, std::string_view bytes, const display::GlyphEncoding& glyphs) {
  for (char c : bytes) out += glyphs.glyph(static_cast<std::uint8_t>(c));
}

void report_failure(CommandContext& context, std::string_view file, std::string_view cause) {
  std::string line(program_name);
  line += ": ";
  append_shown(line, file, context.glyphs);
  line.append(": ").append(cause).append("\n");
  context.failures.write(line);
}

std::optional<std::string> score_file_named(std::string_view name, CommandContext& context) {
  const std::optional<std::string> typed = keys::typed_bytes_of(name, context.argument_set);
  if (!typed) {
    report_argument(context, name, "holds a character that code page 437 lacks");
    return std::nullopt;
  }
  std::optional<std::string> field = editor::take_field(*typed);
  if (!field) {
    report_argument(context, name,
                    "not one name (a comma outside double quotes, or text after the closing one)");
    return std::nullopt;
  }
  cut_to_name_length(*field);
  if (field->empty()) {
    report_argument(context, name, "no file name");
    return std::nullopt;
  }
  append_extension(*field);
  return field;
}

}  // namespace app
