// The merge of a new score into the lines of a score file.
#include "app/score_merge.h"

#include "numtext/parse_number.h"
#include "runtime/error.h"

namespace app {

void read_for_merge(files::Channels& channels, LineTable& table, int channel) {
  table.read_all(channels, channel);
  if (channels.data_after_end_mark(channel)) runtime::raise_error(runtime::path_file_access_error);
}

// The lines go out as runs of the table's bytes, each run as soon as a line of it would not fit
// the channel's buffer, which is when writing the lines one by one would write out a block: so
// each block is written out, and can fail, after the same line as if every line were written by
// itself.
std::size_t merge_lines(files::Channels& channels, const LineTable& table, float new_score,
                        int channel) {
  const std::size_t line_count = table.size();
  channels.write_line(channel, {table.line(1)});
  channels.write_line(channel, {table.line(2)});
  const double compared = new_score;
  std::size_t new_score_line = 0;
  std::size_t run_first = 3;  // the first line not yet written
  std::size_t run_bytes = 0;  // the bytes of the lines from run_first on, up to line i
  std::size_t room = channels.output_room(channel);
  LineTable::Cursor lines = table.entries_from(3);
  for (std::size_t i = 3; i <= line_count; ++i) {
    const std::string_view line = lines.next();
    const double value = numtext::parse_number(line);
    if (!(value > compared) && new_score_line == 0) {
      channels.write_bytes(channel, table.run(run_first, i - 1));
      channels.write_line(channel, {new_score});
      new_score_line = i;
      run_first = i;
      run_bytes = 0;
      room = channels.output_room(channel);
    }
    run_bytes += line.size() + 2;  // and CR LF
    if (run_bytes > room) {
      channels.write_bytes(channel, table.run(run_first, i));
      run_first = i + 1;
      run_bytes = 0;
      room = channels.output_room(channel);
    }
  }
  channels.write_bytes(channel, table.run(run_first, line_count));
  return new_score_line;
}

}  // namespace app
