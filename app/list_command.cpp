// --list NAME: the listing's lines of one score file, all of them.
#include <cstdlib>
#include <optional>
#include <string>

#include "app/command_text.h"
#include "app/failure_causes.h"
#include "app/line_table.h"
#include "app/listing_lines.h"
#include "app/score_commands.h"

namespace app {
namespace {

// The lines gathered before they are written, about this much at a time: a file of a million
// scores is listed without its listing held whole.
constexpr std::size_t written_at = 64 * 1024;

}  // namespace

int list_command(std::span<const std::string_view> arguments, CommandContext& context) {
  const std::optional<std::string> file = score_file_named(arguments[0], context);
  if (!file) return EXIT_FAILURE;
  LineTable table;
  const std::optional<int> error = error_of(context, [&] {
    context.channels.open_input(*file, 1);
    table.read_all(context.channels, 1);
    context.channels.close_all();
    shorten_header(table.header());
  });
  if (error) {
    report_failure(context, *file, cause_of(*error));
    return EXIT_FAILURE;
  }
  std::string lines;
  append_shown(lines, table.line(1), context.glyphs);
  lines += '\n';
  append_shown(lines, table.line(2), context.glyphs);
  lines += '\n';
  for_each_entry(table,
                 [&](std::size_t, std::string_view number, std::string_view line) {
                   lines.append(number).append(entry_colon);
                   append_shown(lines, line, context.glyphs);
                   lines += '\n';
                   if (lines.size() >= written_at) {
                     context.results.write(lines);
                     lines.clear();
                   }
                 });
  context.results.write(lines);
  return EXIT_SUCCESS;
}

}  // namespace app
