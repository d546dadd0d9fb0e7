// --add NAME SCORE...: each score merged into NAME's file as the score prompt merges it.
#include <cstdlib>
#include <optional>
#include <string>

#include "app/command_text.h"
#include "app/failure_causes.h"
#include "app/line_table.h"
#include "app/score_commands.h"
#include "app/score_merge.h"
#include "keys/stream_keys.h"
#include "numtext/number_text.h"
#include "numtext/parse_number.h"
#include "numtext/store_single.h"
#include "runtime/ascii.h"

namespace app {
namespace {

// The lowest score a score file of the program's keeps: its closing line is "1".
constexpr float lowest_kept = 1;

// True when `text` holds a digit: a text without one is no number at all, where a text with one
// may still read as 0.
bool has_digit(std::string_view text) {
  for (char c : text) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

// The score as the file stores it, without the blank before it.
std::string stored_form(float score) {
  std::string text(numtext::number_text(score).view());
  return text.substr(text.find_first_not_of(' '));
}

// The typed score `text` converted as the score prompt converts it; none, with the failure
// reported, for a text that is no number, a number the merge would not keep, or one the
// conversion refuses.
std::optional<float> score_of(std::string_view argument, const std::string& file,
                              CommandContext& context) {
  const std::optional<std::string> text = keys::typed_bytes_of(argument, context.argument_set);
  if (!text) {
    report_failure(context, file, "the score holds a character that code page 437 lacks");
    return std::nullopt;
  }
  float score = 0;
  const std::optional<int> error =
      error_of(context, [&] { score = numtext::store_single(numtext::parse_number(*text)); });
  if (error) {
    report_failure(context, file, cause_of(*error));
    return std::nullopt;
  }
  if (!(score >= lowest_kept)) {
    report_failure(context, file,
                   has_digit(*text) ? "scores below 1 are not kept" : "the score is not a number");
    return std::nullopt;
  }
  return score;
}

}  // namespace

int add_command(std::span<const std::string_view> arguments, CommandContext& context) {
  const std::optional<std::string> file = score_file_named(arguments[0], context);
  if (!file) return EXIT_FAILURE;
  LineTable table;
  for (const std::string_view argument : arguments.subspan(1)) {
    const std::optional<float> score = score_of(argument, *file, context);
    if (!score) return EXIT_FAILURE;
    MergeResult merged;
    const std::optional<int> error = error_of(context, [&] {
      merged = add_to_score_file(context.channels, *file, *score, context.lock_wait, table,
                                 [](MergeStep) {});
    });
    if (error) {
      report_failure(context, *file, cause_of(*error));
      return EXIT_FAILURE;
    }
    if (merged.new_score_line == 0) {
      report_failure(context, *file,
                     "not kept: every score of the file is higher and it has no closing 1");
      return EXIT_FAILURE;
    }
    // The entries run from line 3 to the one before the closing line; the file gained a line.
    std::string line;
    append_shown(line, *file, context.glyphs);
    line.append(": ").append(stored_form(*score)).append(" is number ");
    line.append(std::to_string(merged.new_score_line - 2)).append(" of ");
    line.append(std::to_string(merged.line_count + 1 - 3)).append("\n");
    context.results.write(line);
  }
  return EXIT_SUCCESS;
}

}  // namespace app
