// Terminal operations through ncurses' terminfo interface.
#include "display/terminal_terminfo.h"

#include <curses.h>
#include <term.h>

#include <utility>

#include "display/terminal_error.h"

namespace console {
namespace {

// DECSCUSR styles: steady underline for overwrite, steady block for the taller insert cursor.
constexpr int style_underline = 4;
constexpr int style_block = 2;
// DECSCUSR 0: the terminal's own default, for terminals that give no Se.
constexpr int style_default = 0;

// A string capability, or `fallback` when the terminal lacks it.
std::string string_cap(const char* name, const char* fallback = "") {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return fallback;
  return value;
}

// `cap` with the parameters put in, or the empty string when terminfo cannot expand it (tiparm
// gives a null pointer then).
template <typename... Parameters>
std::string expand(const std::string& cap, Parameters... parameters) {
  const char* expanded = tiparm(cap.c_str(), parameters...);
  return expanded == nullptr ? std::string() : std::string(expanded);
}

}  // namespace

TerminalCaps load_terminal_caps(int fd, const char* term) {
  int status = 0;
  TERMINAL* previous = cur_term;
  if (setupterm(term, fd, &status) != OK) {
    throw TerminalSetupError(status == 0 ? "unknown terminal type" : "no terminfo database");
  }
  // The new description stays current for the rest of the run; the one it replaced is freed.
  if (previous != nullptr && previous != cur_term) del_curterm(previous);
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
      .wraps_at_once = tigetflag("am") > 0 && tigetflag("xenl") <= 0,
  };
  if (expand(caps.cup, 0, 0).empty()) {
    throw TerminalSetupError("terminal cannot address the cursor");
  }
  if (caps.clear.empty() && caps.ed.empty()) {
    throw TerminalSetupError("terminal cannot clear its screen");
  }
  return caps;
}

TerminfoOps::TerminfoOps(TerminalCaps caps, GlyphEncoding encoding)
    : caps_(std::move(caps)), encoding_(encoding) {}

// The cup string for a cell counted from 1.
std::string TerminfoOps::address(int row, int col) const {
  return expand(caps_.cup, row - 1, col - 1);
}

void TerminfoOps::clear_all() {
  if (!caps_.clear.empty()) {
    send(caps_.clear);
  } else {
    send(address(1, 1));
    send(caps_.ed);
  }
}

void TerminfoOps::move_to(int row, int col) { send(address(row, col)); }

void TerminfoOps::next_line() {
  send(caps_.cr);
  send(caps_.cud1);
}

void TerminfoOps::text(std::string_view cells) {
  for (char c : cells) out_ += cp437_glyph(static_cast<std::uint8_t>(c), encoding_);
}

void TerminfoOps::clear_to_end_of_line() { send(caps_.el); }

void TerminfoOps::show_cursor(CursorShape shape) {
  const bool underline = shape == CursorShape::underline;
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

int TerminfoOps::move_cost(int row, int col) const {
  return static_cast<int>(address(row, col).size());
}

int TerminfoOps::glyph_cost(std::uint8_t cell) const {
  return static_cast<int>(cp437_glyph(cell, encoding_).size());
}

std::optional<int> TerminfoOps::next_line_cost() const {
  if (caps_.cr.empty() || caps_.cud1.empty()) return std::nullopt;
  if (caps_.wraps_at_once && width_ <= screen_cols) return std::nullopt;
  return static_cast<int>(caps_.cr.size() + caps_.cud1.size());
}

std::optional<int> TerminfoOps::clear_to_end_of_line_cost() const {
  if (caps_.el.empty()) return std::nullopt;
  return static_cast<int>(caps_.el.size());
}

void TerminfoOps::give_back_cursor() {
  send(caps_.cnorm);
  if (!shape_changed_) return;
  if (!caps_.se.empty()) {
    send(caps_.se);
  } else {
    send(expand(caps_.ss, style_default));
  }
}

void TerminfoOps::send(const std::string& terminal_string) { out_ += terminal_string; }

std::string TerminfoOps::take() { return std::exchange(out_, {}); }

}  // namespace console
