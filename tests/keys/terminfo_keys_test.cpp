// The terminal's terminfo key strings, read for real terminal entries and decoded.
#include "keys/terminfo_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "terminfo/terminal_description.h"

namespace keys {
namespace {

// Loads the terminfo entry `name` for the duration of a test.
class TerminalEntry {
 public:
  // Opens /dev/null as the descriptor handed to set_up, so the test needs no real terminal on its
  // output.
  explicit TerminalEntry(const char* name) : fd_(open("/dev/null", O_WRONLY)) {
    int error = 0;
    // A local copy, because data() must give a writable buffer and `name` is const.
    std::string term = name;
    loaded_ = terminfo::set_up(term.data(), fd_, error);
  }
  ~TerminalEntry() {
    // Frees only what was loaded; a later test asserts that no entry is still set up.
    if (loaded_) terminfo::free_current();
    close(fd_);
  }
  bool loaded() const { return loaded_; }

 private:
  int fd_;
  bool loaded_ = false;
};

// The string the entry gives for `key`, or empty.
std::string string_for(const std::vector<TerminalKeyString>& strings, NamedKey key) {
  // The first match wins. A missing key gives an empty string, which fails against the non-empty
  // bytes expected in every row.
  auto found = std::find_if(strings.begin(), strings.end(), [&](const auto& s) { return s.key == key; });
  return found == strings.end() ? std::string() : found->bytes;
}

struct EntryCase {
  const char* term;
  NamedKey key;
  const char* bytes;
};

TEST(TerminfoKeysTest, ReadsTheKeyStringsOfEachTerminal) {
  const EntryCase cases[] = {
      {"xterm", {KeyName::f1}, "\x1bOP"},
      {"xterm", {KeyName::home}, "\x1bOH"},
      {"xterm", {KeyName::left, mod::ctrl}, "\x1b[1;5D"},
      {"xterm", {KeyName::page_down, mod::ctrl}, "\x1b[6;5~"},
      {"xterm", {KeyName::shift_tab}, "\x1b[Z"},
      {"xterm", {KeyName::backspace}, "\x7f"},
      {"tmux-256color", {KeyName::f5}, "\x1b[15~"},
      {"tmux-256color", {KeyName::home}, "\x1b[1~"},
      {"screen", {KeyName::end}, "\x1b[4~"},
      {"linux", {KeyName::f1}, "\x1b[[A"},
      {"linux", {KeyName::insert}, "\x1b[2~"},
      {"rxvt", {KeyName::home}, "\x1b[7~"},
  };
  for (const auto& c : cases) {
    // Lives for one row, so each entry is freed before the next is loaded.
    TerminalEntry entry(c.term);
    ASSERT_TRUE(entry.loaded()) << c.term;
    EXPECT_EQ(string_for(terminfo_key_strings(), c.key), c.bytes) << c.term;
  }
}

TEST(TerminfoKeysTest, EveryStringOfAnEntryDecodesToItsKey) {
  for (const char* term : {"xterm", "tmux-256color", "screen", "linux", "rxvt"}) {
    TerminalEntry entry(term);
    ASSERT_TRUE(entry.loaded()) << term;
    const auto strings = terminfo_key_strings();
    // Keeps the loop below from passing on an entry that yields few strings or none.
    EXPECT_GE(strings.size(), 20u) << term;
    KeyDecoder decoder;
    decoder.add_terminal_strings(strings);
    for (const auto& s : strings) {
      // The check below can expect only a scan code or an empty key, and backspace is read as
      // character 8.
      if (s.key.name == KeyName::backspace) continue;
      // One decoder takes all the strings in turn, so bytes left over from one would spoil the
      // next.
      decoder.push({reinterpret_cast<const std::uint8_t*>(s.bytes.data()), s.bytes.size()}, {});
      const auto code = scan_code_of(s.key);
      const auto decoded = decoder.next(KeyDecoder::Clock::time_point{} + KeyDecoder::escape_wait);
      EXPECT_EQ(decoded.outcome, KeyDecoder::Decoded::Outcome::key) << term;
      EXPECT_EQ(decoded.length, s.bytes.size()) << term;
      // A key without a scan code must still be recognised and its whole length taken, but it
      // comes out as an empty Key.
      EXPECT_EQ(decoded.key, code ? Key::scan(*code) : Key{}) << term;
    }
  }
}

TEST(TerminfoKeysTest, NothingWithoutATerminalEntry) {
  // Holds only if every earlier TerminalEntry in this process has freed its entry.
  ASSERT_FALSE(terminfo::is_set_up());
  EXPECT_TRUE(terminfo_key_strings().empty());
}

}  // namespace
}  // namespace keys
