// Terminal operations through ncurses' terminfo interface.
#include "display/terminal_terminfo.h"

#include <cstdlib>
#include <utility>

#include "display/terminal_error.h"
#include "terminfo/string_capability.h"
#include "terminfo/terminal_description.h"

namespace display {
namespace {

// DECSCUSR styles: steady underline for overwrite, steady block for the taller insert cursor.
constexpr int style_underline = 4;
constexpr int style_block = 2;
// DECSCUSR 0: the terminal's own default, for terminals that give no Se.
constexpr int style_default = 0;

// A string capability, or `fallback` when the terminal lacks it.
std::string string_cap(const char* name, const char* fallback = "") {
  return terminfo::string_capability(name).value_or(fallback);
}

// Appends `terminal_string` to `out` the way tputs sends it, padding included.
void append_sent(std::string& out, const std::string& terminal_string, int affected_rows = 1) {
  out += terminfo::sent(terminal_string, affected_rows);
}

// Bytes that sending `terminal_string` puts on the line, padding included.
int sent_size(const std::string& terminal_string) {
  return static_cast<int>(terminfo::sent(terminal_string).size());
}

// `cap` with the parameters put in (the second 0 when there is one), or the empty string when
// terminfo cannot expand it.
std::string expand(const std::string& cap, int first, int second = 0) {
  return terminfo::expand(cap, first, second);
}

// Why setupterm refused a terminal type, by the status it gave.
std::string setup_failure(const std::string& type, int status) {
  struct Cause {
    int status;
    const char* what;
  };
  static constexpr Cause causes[] = {
      {1, "is a hardcopy terminal"},
      {0, "is not known to terminfo"},
      {-1, "is not known: no terminfo database was found"},
  };
  for (const auto& cause : causes) {
    if (cause.status == status) return "terminal type \"" + type + "\" " + cause.what;
  }
  return "terminal type \"" + type + "\" cannot be set up";
}

}  // namespace

TerminalCaps load_terminal_caps(int fd, const char* term) {
  if (term == nullptr) term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw TerminalSetupError("TERM is not set");
  const std::string type = term;
  int status = 0;
  // The new description stays current for the rest of the run; the one it replaced is freed.
  if (!terminfo::set_up(term, fd, status)) throw TerminalSetupError(setup_failure(type, status));
  TerminalCaps caps{
      .cup = string_cap("cup"),
      .clear = string_cap("clear"),
      .ed = string_cap("ed"),
      .el = string_cap("el"),
      .civis = string_cap("civis"),
      .cnorm = string_cap("cnorm"),
      .cvvis = string_cap("cvvis"),
      // A bell-less entry still gets the ASCII bell.
      .bel = string_cap("bel", "\a"),
      .ss = string_cap("Ss"),
      .se = string_cap("Se"),
      .cr = string_cap("cr"),
      .cud1 = string_cap("cud1"),
      .wraps_at_once = terminfo::flag("am") > 0 && terminfo::flag("xenl") <= 0,
  };
  if (expand(caps.cup, 0, 0).empty()) {
    throw TerminalSetupError("terminal type \"" + type + "\" cannot move the cursor");
  }
  if (caps.clear.empty() && caps.ed.empty()) {
    throw TerminalSetupError("terminal type \"" + type + "\" cannot clear its screen");
  }
  return caps;
}

TerminfoOps::TerminfoOps(TerminalCaps caps, GlyphEncoding encoding)
    : caps_(std::move(caps)), encoding_(std::move(encoding)) {}

// The cup string for a cell counted from 1.
std::string TerminfoOps::address(int row, int col) const {
  return expand(caps_.cup, row - 1, col - 1);
}

void TerminfoOps::clear_all() {
  if (!caps_.clear.empty()) {
    send(caps_.clear, rows_);
  } else {
    send(address(1, 1));
    send(caps_.ed, rows_);
  }
}

void TerminfoOps::move_to(int row, int col) { send(address(row, col)); }

void TerminfoOps::next_line() {
  send(caps_.cr);
  send(caps_.cud1);
}

void TerminfoOps::text(std::string_view cells) {
  for (char c : cells) out_ += encoding_.glyph(static_cast<std::uint8_t>(c));
}

void TerminfoOps::clear_to_end_of_line() { send(caps_.el); }

void TerminfoOps::show_cursor(screen::CursorShape shape) {
  const bool underline = shape == screen::CursorShape::underline;
  if (!caps_.ss.empty()) {
    send(caps_.cnorm);
    send(expand(caps_.ss, underline ? style_underline : style_block));
    shape_changed_ = true;
  } else if (!underline && !caps_.cvvis.empty()) {
    send(caps_.cvvis);
  } else {
    send(caps_.cnorm);
  }
}

void TerminfoOps::hide_cursor() { send(caps_.civis); }

void TerminfoOps::beep() { send(caps_.bel); }

int TerminfoOps::move_cost(int row, int col) const { return sent_size(address(row, col)); }

int TerminfoOps::glyph_cost(std::uint8_t cell) const {
  return static_cast<int>(encoding_.glyph(cell).size());
}

std::optional<int> TerminfoOps::next_line_cost() const {
  if (caps_.cr.empty() || caps_.cud1.empty()) return std::nullopt;
  if (caps_.wraps_at_once && width_ <= screen::screen_cols) return std::nullopt;
  return sent_size(caps_.cr) + sent_size(caps_.cud1);
}

std::optional<int> TerminfoOps::clear_to_end_of_line_cost() const {
  if (caps_.el.empty()) return std::nullopt;
  return sent_size(caps_.el);
}

std::string TerminfoOps::give_back_bytes(std::optional<TerminalCell> cursor) const {
  std::string bytes;
  if (cursor) append_sent(bytes, address(cursor->row, cursor->col));
  append_sent(bytes, caps_.cnorm);
  if (!shape_changed_) return bytes;
  append_sent(bytes, !caps_.se.empty() ? caps_.se : expand(caps_.ss, style_default));
  return bytes;
}

void TerminfoOps::send(const std::string& terminal_string, int affected_rows) {
  append_sent(out_, terminal_string, affected_rows);
}

std::string TerminfoOps::take() { return std::exchange(out_, {}); }

}  // namespace display
