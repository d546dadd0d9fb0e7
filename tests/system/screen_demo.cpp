// A test pattern drawn on the terminal through the screen model, the renderer and the terminal
// device: every glyph row, ESC and C1 bytes as cells, full rows up to the bottom-right cell.
// Writes what each state should show (UTF-8 rows, trailing blanks dropped) into the directory
// given as its argument: first.txt after the first draw, second.txt after the first key. The
// second key ends it.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "display/glyph_encoding.h"
#include "display/locale_charset.h"
#include "display/terminal.h"
#include "screen/screen.h"
#include "support/glyphs.h"

namespace {

using screen::Screen;

// Writes bytes as glyphs from a cell, whatever their values.
void put(Screen& screen, int row, int col, const std::string& bytes) {
  screen.set_position(row, col);
  for (char c : bytes) screen.write_glyph(static_cast<std::uint8_t>(c));
}

// Fills the model with the pattern.
void draw_pattern(Screen& screen) {
  put(screen, 1, 1, "Tallymoor screen test");
  std::string controls = "\x1b[2J\x1b]0;owned\x07";
  for (int b = 0x80; b <= 0x9F; ++b) controls += static_cast<char>(b);
  put(screen, 2, 1, controls);
  std::string low;
  for (int b = 0x01; b <= 0x1F; ++b) low += static_cast<char>(b);
  low += '\x7f';
  put(screen, 3, 1, low);
  std::string high;
  for (int b = 0xA0; b <= 0xFF; ++b) high += static_cast<char>(b);
  put(screen, 4, 1, high.substr(0, 48));
  put(screen, 5, 1, high.substr(48));
  for (int row = 6; row <= screen::screen_rows; ++row) {
    std::string line = "Row " + std::to_string(row) + " ";
    while (line.size() < screen::screen_cols) line += static_cast<char>('A' + (line.size() + row) % 26);
    put(screen, row, 1, line);
  }
}

// Writes the rows the terminal should show for the model.
void write_expected(const Screen& screen, const std::string& path) {
  std::ofstream out(path + ".tmp");
  for (int row = 1; row <= screen::screen_rows; ++row) {
    std::string line;
    for (int col = 1; col <= screen::screen_cols; ++col) line += support::cp437_utf8(screen.cell(row, col));
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
  out.close();
  std::rename((path + ".tmp").c_str(), path.c_str());
}

// Waits for one byte on standard input.
void wait_key() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  char byte;
  while (poll(&p, 1, -1) < 0 || read(STDIN_FILENO, &byte, 1) != 1) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen_demo DIRECTORY\n");
    return 2;
  }
  const std::string dir = argv[1];
  const display::GlyphEncoding glyphs(display::read_locale_character_set().set);
  const auto display = display::open_display(glyphs).display;
  Screen screen;
  draw_pattern(screen);
  write_expected(screen, dir + "/first.txt");
  display->present(screen);

  wait_key();
  put(screen, 10, 40, "#");
  put(screen, 12, 20, std::string(61, ' '));
  write_expected(screen, dir + "/second.txt");
  display->present(screen);

  wait_key();
  display->restore();
  return 0;
}
