// A whole program run in-process: scripted keys, every presented screen kept, a temp directory.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "files/channels.h"
#include "files/file_system.h"
#include "files/temp_directory.h"
#include "support/fake_console.h"

namespace app_test {

// Scripted keys paced as a person types them: after each key, none is waiting until the program
// waits again. Keys in `later` are typed only when the typeahead has been discarded for the
// `release_on_discard`-th time.
class PacedKeys : public fake::ScriptedKeys {
 public:
  using fake::ScriptedKeys::ScriptedKeys;

  keys::Key poll() override {
    if (gap_) {
      gap_ = false;
      return {};
    }
    const keys::Key key = fake::ScriptedKeys::poll();
    gap_ = !key.empty();
    return key;
  }
  void discard_typeahead() override {
    fake::ScriptedKeys::discard_typeahead();
    if (++discards_ != release_on_discard) return;
    for (keys::Key key : later) press(key);
    later.clear();
  }

  std::vector<keys::Key> later;
  int release_on_discard = 1;

 private:
  bool gap_ = false;
  int discards_ = 0;
};

class ProgramTest : public files_test::TempDirectoryTest {
 protected:
  // Keys: each character of `text`, then Enter.
  void answer(std::string_view text) { keys.type(text).type("\r"); }

  // Runs the program over the scripted keys; an exhausted script ends the run.
  int run(files::FileSystem& fs = files::posix_file_system()) {
    console = std::make_unique<console::Console>(keys, display, redirected ? &sink : nullptr);
    channels = std::make_unique<files::Channels>(fs);
    program = std::make_unique<app::Program>(*console, *channels,
                                             app::ProgramOptions{std::chrono::milliseconds(200)});
    try {
      return program->run();
    } catch (const fake::ScriptExhausted&) {
      exhausted = true;
      return -1;
    }
  }

  // The rows of the last screen shown that has `text` on some row; rows that say so when none has.
  std::vector<std::string> screen_with(std::string_view text) const {
    const std::vector<screen::Screen> screens = distinct_screens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
      auto rows = fake::rows_of(*it);
      for (const auto& row : rows) {
        if (row.find(text) != std::string::npos) return rows;
      }
    }
    return std::vector<std::string>(screen::screen_rows, "(no screen shows: " + std::string(text) + ")");
  }

  // How many of the different screens shown at idle points show `text`; with `whole_row`,
  // only rows that are exactly `text` count.
  int appearances(std::string_view text, bool whole_row = false) const {
    int count = 0;
    for (const auto& screen : distinct_screens()) {
      bool shown = false;
      for (const auto& row : fake::rows_of(screen)) {
        shown = shown || (whole_row ? row == text : row.find(text) != std::string::npos);
      }
      count += shown;
    }
    return count;
  }

  // The screens shown at idle points, each differing in its rows from the one before.
  std::vector<screen::Screen> distinct_screens() const {
    std::vector<screen::Screen> screens;
    for (const screen::Screen& screen : display.shown) {
      if (screens.empty() || fake::rows_of(screens.back()) != fake::rows_of(screen))
        screens.push_back(screen);
    }
    return screens;
  }

  PacedKeys keys;
  fake::RecordingDisplay display;
  fake::StringSink sink;
  bool redirected = false;
  bool exhausted = false;
  std::unique_ptr<console::Console> console;
  std::unique_ptr<files::Channels> channels;
  std::unique_ptr<app::Program> program;
};

}  // namespace app_test
