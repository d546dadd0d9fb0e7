// --best: a line for each score file of the directory, in aligned columns.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/command_text.h"
#include "app/failure_causes.h"
#include "app/line_table.h"
#include "app/listing_lines.h"
#include "app/score_commands.h"
#include "app/score_file_name.h"
#include "files/file_system.h"
#include "runtime/ascii.h"

namespace app {
namespace {

constexpr std::string_view current_directory = ".";
constexpr std::string_view column_gap = "  ";
constexpr std::string_view no_score = "-";

// What one file's line shows, each text in code page 437.
struct FileSummary {
  std::string name;
  std::string best;    // its first entry, blanks around it left out; "-" when it has none
  std::string scores;  // how many entries it has
  std::string header;  // as the listing shows it
  std::optional<int> error;  // when it could not be read: the error, in place of the rest
};

// True for a name that ends in ".gs", whatever its case: the names the file prompt finds.
bool is_score_file_name(std::string_view name) {
  return name.size() > score_extension.size() &&
         runtime::equal_ignoring_case(name.substr(name.size() - score_extension.size()),
                                      score_extension);
}

// `text` without the blanks before and after it.
std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The decimal digits of `value`.
std::string decimal(std::size_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

// Reads the file `name` as the listing does; `table` is reused from file to file.
FileSummary summary_of(const std::string& name, LineTable& table, CommandContext& context) {
  const std::optional<int> error = error_of(context, [&] {
    context.channels.open_input(name, 1);
    table.read_all(context.channels, 1);
    context.channels.close_all();
    shorten_header(table.header());
  });
  if (error) return FileSummary{name, {}, {}, {}, error};
  std::string_view best = no_score;
  std::size_t entries = 0;
  for_each_entry(table, [&](std::size_t, std::string_view, std::string_view line) {
    if (entries++ == 0) best = without_blanks(line);
  });
  return FileSummary{name, std::string(best), decimal(entries), table.header(), std::nullopt};
}

// Blanks that take a field of `from` columns to `to`.
void pad(std::string& line, std::size_t from, std::size_t to) {
  if (to > from) line.append(to - from, ' ');
}

}  // namespace

int best_command(std::span<const std::string_view>, CommandContext& context) {
  std::vector<std::string> names;
  if (context.channels.file_system().list_directory(files::current_directory, names) != 0) {
    report_failure(context, current_directory, std::strerror(errno));
    return EXIT_FAILURE;
  }
  std::erase_if(names, [](const std::string& name) { return !is_score_file_name(name); });
  std::sort(names.begin(), names.end());

  LineTable table;
  std::vector<FileSummary> summaries;
  std::size_t name_width = 0;
  std::size_t best_width = 0;
  std::size_t scores_width = 0;
  for (const std::string& name : names) {
    summaries.push_back(summary_of(name, table, context));
    const FileSummary& summary = summaries.back();
    name_width = std::max(name_width, summary.name.size());
    best_width = std::max(best_width, summary.best.size());
    scores_width = std::max(scores_width, summary.scores.size());
  }

  // The name left-aligned, the best score and the number of scores right-aligned; a glyph takes
  // one column, as each byte of the file does on the screen.
  std::string lines;
  for (const FileSummary& summary : summaries) {
    std::string line;
    append_shown(line, summary.name, context.glyphs);
    pad(line, summary.name.size(), name_width);
    line += column_gap;
    if (summary.error) {
      line.append(cause_of(*summary.error));
    } else {
      pad(line, summary.best.size(), best_width);
      append_shown(line, summary.best, context.glyphs);
      line += column_gap;
      pad(line, summary.scores.size(), scores_width);
      line.append(summary.scores).append(column_gap);
      append_shown(line, summary.header, context.glyphs);
    }
    lines.append(line).append("\n");
  }
  context.results.write(lines);
  return EXIT_SUCCESS;
}

}  // namespace app
