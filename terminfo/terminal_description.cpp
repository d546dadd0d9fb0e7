// setupterm, tigetflag, tiparm and tputs behind plain functions: the one place besides the
// string capabilities that includes the curses headers.
#include "terminfo/terminal_description.h"

#include <curses.h>
#include <term.h>

namespace terminfo {
namespace {

// The buffer of the send in progress: tputs hands its bytes to a plain function, one at a time.
std::string* sending_into = nullptr;

int put_into_buffer(int byte) {
  sending_into->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

bool set_up(const char* type, int fd, int& status) {
  TERMINAL* previous = cur_term;
  if (setupterm(type, fd, &status) != OK) return false;
  if (previous != nullptr && previous != cur_term) del_curterm(previous);
  return true;
}

bool is_set_up() { return cur_term != nullptr; }

void free_current() {
  if (cur_term != nullptr) del_curterm(cur_term);
}

int flag(const char* name) { return tigetflag(name); }

std::string expand(const std::string& cap, int first, int second) {
  const char* expanded = tiparm(cap.c_str(), first, second);
  return expanded == nullptr ? std::string() : std::string(expanded);
}

std::string sent(const std::string& terminal_string, int affected_rows) {
  std::string out;
  if (terminal_string.empty()) return out;
  sending_into = &out;
  tputs(terminal_string.c_str(), affected_rows, put_into_buffer);
  sending_into = nullptr;
  return out;
}

}  // namespace terminfo
