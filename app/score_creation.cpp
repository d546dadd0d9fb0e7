// The new score file of header, separator and closing line.
#include "app/score_creation.h"

#include <algorithm>
#include <string>

#include "files/replacement.h"

namespace app {
namespace {

// `text` without its bytes 1Ah, which would end the data of the file the text is written to.
std::string without_end_marks(std::string_view text) {
  std::string kept(text);
  kept.erase(std::remove(kept.begin(), kept.end(), files::Channels::end_of_file_mark), kept.end());
  return kept;
}

}  // namespace

void create_score_file(files::Channels& channels, std::string_view name, std::string_view game_name,
                       std::chrono::milliseconds wait, int channel) {
  files::Replacement creation(channels, name, files::Replacement::Kind::create_new, channel, wait);
  const std::string game = without_end_marks(game_name);
  channels.write_line(channel, {game, " (filename:", name, ")"});
  channels.write_line(channel, {"====================="});
  channels.write_line(channel, {"1"});
  creation.commit();
}

}  // namespace app
