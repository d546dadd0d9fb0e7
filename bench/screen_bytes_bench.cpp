// Bytes the renderer sends to an xterm for a full screen, one changed cell, and typing at the
// end of a line. The byte counts are the figures; the times only say the diff is cheap.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "display/glyph_encoding.h"
#include "display/renderer.h"
#include "display/terminal_terminfo.h"
#include "screen/charset.h"

namespace {

using display::Renderer;
using screen::Screen;
using display::TerminfoOps;

// Byte-producing operations for xterm in UTF-8.
TerminfoOps xterm_ops() {
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  TerminfoOps ops(display::load_terminal_caps(null_fd, "xterm"),
                  display::GlyphEncoding(screen::CharacterSet::utf8()));
  close(null_fd);
  return ops;
}

// A screen whose every cell holds a letter.
Screen full_screen() {
  Screen screen;
  for (int row = 1; row <= screen::screen_rows; ++row) {
    screen.set_position(row, 1);
    for (int col = 1; col <= screen::screen_cols; ++col) {
      screen.write_glyph(static_cast<std::uint8_t>('a' + (row + col) % 26));
    }
  }
  return screen;
}

void FullScreenOfText(benchmark::State& state) {
  TerminfoOps ops = xterm_ops();
  const Screen screen = full_screen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    Renderer renderer;
    renderer.draw(screen, ops);
    bytes = ops.take().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(FullScreenOfText);

void OneChangedCell(benchmark::State& state) {
  TerminfoOps ops = xterm_ops();
  Screen screen = full_screen();
  Renderer renderer;
  renderer.draw(screen, ops);
  ops.take();
  std::size_t bytes = 0;
  std::uint8_t glyph = '#';
  for (auto _ : state) {
    screen.set_position(12, 40);
    screen.write_glyph(glyph);
    glyph = glyph == '#' ? '*' : '#';
    renderer.draw(screen, ops);
    bytes = ops.take().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(OneChangedCell);

void TypingAtTheEndOfALine(benchmark::State& state) {
  constexpr int typed = 200;
  TerminfoOps ops = xterm_ops();
  std::size_t bytes = 0;
  for (auto _ : state) {
    Screen screen;
    Renderer renderer;
    screen.set_cursor(true);
    screen.move_cursor(2, 1);
    screen.print_text("Score? ", false);
    renderer.draw(screen, ops);
    ops.take();
    bytes = 0;
    for (int i = 0; i < typed; ++i) {
      screen.write_glyph(static_cast<std::uint8_t>('0' + i % 10));
      renderer.draw(screen, ops);
      bytes += ops.take().size();
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_char"] = static_cast<double>(bytes) / typed;
}
BENCHMARK(TypingAtTheEndOfALine);

}  // namespace

BENCHMARK_MAIN();
