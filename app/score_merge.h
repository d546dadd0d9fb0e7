// Adding a score to a score file: the one merge of the score prompt and of --add.
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

#include "app/line_table.h"
#include "files/channels.h"
#include "files/replacement.h"

namespace app {

// The steps of a merge after its reading, for a caller that marks where it stands.
enum class MergeStep { write, replace };

struct MergeResult {
  std::size_t line_count = 0;      // the lines of the file as read
  std::size_t new_score_line = 0;  // the line the new score was written before; 0: not written
};

// The channel a merge reads the score file on and writes its new content on.
inline constexpr int merge_channel = 1;

// Reads the score file open on `channel` into `table`. Raises 75 when the reading stopped at a
// byte 1Ah that other bytes follow: a file rewritten from its lines would lose them.
void read_for_merge(files::Channels& channels, LineTable& table, int channel);

// Writes the lines of `table` merged to the output `channel`: lines 1 and 2 as they are; from
// line 3 on, `new_score` before the first line whose value is not greater than it, at most once.
// The line it was written before, or 0.
std::size_t merge_lines(files::Channels& channels, const LineTable& table, float new_score,
                        int channel);

// Merges `new_score` into the score file `name` (its links followed where trusted), replacing
// the file whole under its directory's merge lock: the file read is the file replaced, and a
// failure at any point leaves the old or the new file. `at_step(step)` is called as each step
// after the reading begins.
template <typename AtStep>
MergeResult add_to_score_file(files::Channels& channels, std::string_view name, float new_score,
                              std::chrono::milliseconds wait, LineTable& table, AtStep&& at_step) {
  files::Replacement replacement(channels, name, files::Replacement::Kind::replace_existing,
                                 merge_channel, wait);
  MergeResult result;
  read_for_merge(channels, table, merge_channel);
  result.line_count = table.size();
  at_step(MergeStep::write);
  replacement.start_writing();
  result.new_score_line = merge_lines(channels, table, new_score, merge_channel);
  at_step(MergeStep::replace);
  replacement.commit();
  return result;
}

}  // namespace app
