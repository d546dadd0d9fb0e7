// The program's variables: globals for the whole run, empty or 0 at start and after every reset.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/line_table.h"

namespace app {

struct ProgramState {
  std::string score_file_name;
  std::string score_text;
  float new_score = 0;
  // The score file's lines from entry 1 on. It grows with the file, so no line of any file is
  // ever dropped.
  LineTable line_table;
  bool score_written = false;
  std::size_t new_score_line = 0;
  std::string last_key;
  std::string game_name;

  // Entry `i` of the line table; an entry the last read did not fill is empty.
  std::string_view line(std::size_t i) const { return line_table.line(i); }
};

}  // namespace app
