// Arbitrary bytes as a score file, read and merged by the whole program: a score added to it and
// the file listed. Nothing may crash; the file afterwards holds the old content, or every old
// line as read (at least two) in its order with at most one line more, the score's own, from
// the third line on.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "files/channels.h"
#include "runtime/error.h"
#include "tests/support/fake_console.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::string read_all(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of the score file as the file channels read them.
std::vector<std::string> read_lines(files::Channels& channels) {
  std::vector<std::string> lines;
  channels.open_input("wq.gs", 1);
  while (!channels.at_end(1)) lines.push_back(channels.read_line(1));
  channels.close_all();
  return lines;
}

// The bytes the merge writes for `lines`, with the score's line before line `at` (none when
// `at` is 0).
std::string written(const std::vector<std::string>& lines, std::size_t at) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 == at) bytes += " 600 \r\n";
    bytes += lines[i] + "\r\n";
  }
  return bytes;
}

// A directory of its own in memory-backed storage, entered once for the whole run.
void enter_work_directory() {
  static bool entered = false;
  if (entered) return;
  char dir[] = "/dev/shm/tallymoor-merge-fuzz-XXXXXX";
  check(mkdtemp(dir) != nullptr);
  check(chdir(dir) == 0);
  entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_work_directory();
  const std::string before(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("wq.gs", std::ios::binary | std::ios::trunc);
    out << before;
  }
  files::Channels channels;
  std::vector<std::string> old_lines;
  try {
    old_lines = read_lines(channels);
  } catch (const runtime::RuntimeError&) {
    return 0;  // a line past the text limit: the program cannot read the file either
  }
  if (old_lines.size() < 2) old_lines.resize(2);

  fake::ScriptedKeys keys(false);
  keys.type(" wq\r600\r q");
  display::NullDisplay display;
  fake::StringSink sink;
  console::Console console(keys, display, &sink);
  app::Program program(console, channels, app::ProgramOptions{std::chrono::milliseconds(0)});
  check(program.run() == 0);

  const std::string after = read_all("wq.gs");
  if (after != before) {
    bool merged = after == written(old_lines, 0);
    for (std::size_t at = 3; at <= old_lines.size() && !merged; ++at) {
      merged = after == written(old_lines, at);
    }
    check(merged);
  }
  unlink("scoretmp");
  return 0;
}
