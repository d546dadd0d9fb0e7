// A console with no terminal: keys come from a script, the screen is read from the model.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace fake {

// Thrown when a keyboard script runs dry while the program waits for a key.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Keys from a script. As a keyboard it never ends (an exhausted script throws from wait());
// as redirected standard input it ends when the script does.
class ScriptedKeys : public keys::KeyInput {
 public:
  explicit ScriptedKeys(bool keyboard = true) : keyboard_(keyboard) {}

  // Adds one key per byte of `text` (character keys).
  ScriptedKeys& type(std::string_view text) {
    for (char c : text) keys_.push_back(keys::Key::character(static_cast<std::uint8_t>(c)));
    return *this;
  }
  ScriptedKeys& press(keys::Key key) {
    keys_.push_back(key);
    return *this;
  }
  ScriptedKeys& scan(std::uint8_t code) { return press(keys::Key::scan(code)); }
  // A moment with no key waiting: poll() gives the empty key once, as between slow keystrokes.
  ScriptedKeys& pause() { return press(keys::Key{}); }
  ScriptedKeys& press_all(const std::vector<keys::Key>& keys) {
    for (const keys::Key& key : keys) press(key);
    return *this;
  }

  keys::Key poll() override {
    if (keys_.empty()) return {};
    const keys::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void wait() override {
    ++waits_;
    if (keys_.empty() && keyboard_) throw ScriptExhausted();
  }
  bool ended() override { return !keyboard_ && keys_.empty(); }
  void discard_typeahead() override {
    discarded_ += keys_.size();
    keys_.clear();
  }
  bool is_keyboard() const override { return keyboard_; }

  std::size_t left() const { return keys_.size(); }
  std::size_t discarded() const { return discarded_; }
  int waits() const { return waits_; }

 private:
  bool keyboard_;
  std::deque<keys::Key> keys_;
  std::size_t discarded_ = 0;
  int waits_ = 0;
};

// One piece of a key script written as data: a run of typed characters, or one key.
struct Keystrokes {
  // Implicit, so that a script reads {"abc", left, "d"}.
  Keystrokes(const char* text) : Keystrokes(std::string_view(text)) {}
  Keystrokes(const std::string& text) : Keystrokes(std::string_view(text)) {}
  Keystrokes(std::string_view text) {
    for (char c : text) keys.push_back(keys::Key::character(static_cast<std::uint8_t>(c)));
  }
  Keystrokes(keys::Key key) : keys{key} {}
  std::vector<keys::Key> keys;
};

// The keys of a script of pieces, in order.
inline std::vector<keys::Key> key_list(std::initializer_list<Keystrokes> pieces) {
  std::vector<keys::Key> keys;
  for (const Keystrokes& piece : pieces) keys.insert(keys.end(), piece.keys.begin(), piece.keys.end());
  return keys;
}

// Counts the idle points and keeps the last screen presented.
class RecordingDisplay : public display::Display {
 public:
  void present(const screen::Screen& screen) override {
    ++presents;
    last = screen;
    shown.push_back(screen);
  }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }
  void restore() override { ++restores; }

  screen::Screen last;
  std::vector<screen::Screen> shown;  // every screen presented, oldest first
  int presents = 0;
  int suspends = 0;
  int resumes = 0;
  int restores = 0;
};

// Collects what would go to redirected standard output.
class StringSink : public display::TextSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// A console over scripted keys and a recording display, for a test that wants a fresh one.
struct ScriptedConsole {
  explicit ScriptedConsole(bool keyboard = true, display::TextSink* redirected = nullptr,
                           shell::ProgramRunner* programs = nullptr)
      : keys(keyboard), console(keys, display, redirected, programs) {}

  ScriptedKeys keys;
  RecordingDisplay display;
  console::Console console;
};

// The screen's rows as strings with trailing blanks removed, for whole-screen comparisons.
inline std::vector<std::string> rows_of(const screen::Screen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= screen::screen_rows; ++r) {
    std::string row(screen.row_bytes(r));
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace fake
