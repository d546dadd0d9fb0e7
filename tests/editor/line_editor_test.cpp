// The line editor without a screen: the key table, and keys in, line, edit position and insert
// mode out.
#include "editor/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_console.h"

namespace editor {
namespace {

using A = EditAction;
using fake::key_list;

// These keys are built with Key::scan and the ones from ch with Key::character, so a test can
// reach the same action by both routes: left and ch(29) must both give A::left.
const keys::Key left = keys::Key::scan(keys::scan::left);
const keys::Key right = keys::Key::scan(keys::scan::right);
const keys::Key home = keys::Key::scan(keys::scan::home);
const keys::Key end = keys::Key::scan(keys::scan::end);
const keys::Key ins = keys::Key::scan(keys::scan::insert);
const keys::Key del = keys::Key::scan(keys::scan::del);
const keys::Key ctrl_left = keys::Key::scan(keys::scan::ctrl_left);
const keys::Key ctrl_right = keys::Key::scan(keys::scan::ctrl_right);
const keys::Key ctrl_end = keys::Key::scan(keys::scan::ctrl_end);

// The key with the character `byte`.
keys::Key ch(int byte) { return keys::Key::character(static_cast<std::uint8_t>(byte)); }

TEST(KeyTable, EveryKindOfKey) {
  struct Case {
    keys::Key key;
    EditAction action;
  };
  // Control bytes do not all behave alike: 1, 4 and 26 are typed into the line like letters, 2 and
  // 5 edit it, and 0, 7 and 127 are refused. Ignored and refused keys both leave the line as it
  // was in the editor cases further down, so this table is where a mix-up of the two would show.
  const Case cases[] = {
      {ch('a'), A::type},          {ch(' '), A::type},          {ch(0xE9), A::type},
      {ch(0xFF), A::type},         {ch(1), A::type},            {ch(4), A::type},
      {ch(15), A::type},           {ch(16), A::type},           {ch(17), A::type},
      {ch(19), A::type},           {ch(22), A::type},           {ch(26), A::type},
      {ch(13), A::accept},         {ch(29), A::left},           {ch(28), A::right},
      {ch(11), A::home},           {ch(14), A::end},            {ch(2), A::word_left},
      {ch(6), A::word_right},      {ch(5), A::delete_to_end},   {ch(21), A::delete_line},
      {ch(27), A::delete_line},    {ch(10), A::insert_off},     {ch(8), A::backspace},
      {ch(9), A::tab},             {ch(18), A::toggle_insert},  {ch(20), A::toggle_function_keys},
      {ch(3), A::break_line},      {ch(7), A::refuse},          {ch(12), A::refuse},
      {ch(0), A::refuse},          {ch(30), A::refuse},         {ch(31), A::refuse},
      {ch(127), A::refuse},
      {left, A::left},             {right, A::right},           {home, A::home},
      {end, A::end},               {ins, A::toggle_insert},     {del, A::delete_byte},
      {ctrl_left, A::word_left},   {ctrl_right, A::word_right}, {ctrl_end, A::delete_to_end},
      {keys::Key::scan(keys::scan::f1), A::ignore},  {keys::Key::scan(64), A::ignore},
      {keys::Key::scan(keys::scan::f10), A::ignore}, {keys::Key::scan(keys::scan::f11), A::ignore},
      {keys::Key::scan(keys::scan::f12), A::ignore}, {keys::Key{}, A::ignore},
      {keys::Key::unknown_character(), A::refuse},
      {keys::Key::scan(keys::scan::up), A::refuse},        {keys::Key::scan(keys::scan::down), A::refuse},
      {keys::Key::scan(keys::scan::page_up), A::refuse},   {keys::Key::scan(keys::scan::page_down), A::refuse},
      {keys::Key::scan(keys::scan::ctrl_home), A::refuse}, {keys::Key::scan(keys::scan::ctrl_page_up), A::refuse},
      {keys::Key::scan(keys::scan::ctrl_page_down), A::refuse}, {keys::Key::scan(keys::scan::shift_tab), A::refuse},
      {keys::Key::scan(30), A::refuse},   // Alt+A
      {keys::Key::scan(120), A::refuse},  // Alt+1
      {keys::Key::scan(84), A::refuse},   // Shift+F1
      {keys::Key::scan(103), A::refuse},  // Ctrl+F10
      {keys::Key::scan(113), A::refuse},  // Alt+F10
      {keys::Key::scan(135), A::refuse},  // Shift+F11
      {keys::Key::scan(140), A::refuse},  // Alt+F12
  };
  for (const Case& c : cases) {
    // The cast to int makes the stream print the code as a number even if its type is a character
    // type, so control bytes stay readable in a failure message.
    EXPECT_EQ(action_of(c.key), c.action) << "key " << c.key.text().size() << ":"
                                                << int(c.key.code());
  }
}

// Runs keys through the editor one at a time, as typed slowly.
editor::LineEditor edited(const std::vector<keys::Key>& keys) {
  LineEditor editor;
  for (const keys::Key& key : keys) {
    // Each key is mapped and carried out before the next is looked at. The results of put and
    // apply are dropped, so a refused key does not stop the run: "ab", up, Ctrl+G, "c" still ends
    // as "abc".
    const EditAction action = action_of(key);
    if (action == A::type) {
      // Each typed byte is a put of its own, so these cases never test a batch;
      // BatchGoesInWholeOrNotAtAll does that.
      editor.put(std::string(1, static_cast<char>(key.code())));
    } else {
      editor.apply(action);
    }
  }
  return editor;
}

TEST(LineEditor, KeysGiveLinePositionAndMode) {
  struct Case {
    const char* name;
    std::vector<keys::Key> keys;
    std::string text;
    // A byte offset from 0; it equals the size of the text when the editor stands behind the last
    // byte.
    std::size_t position;
    bool insert;
  };
  // The cases start from an empty line in overwrite mode. Left, right, end, Esc and Ctrl+J end
  // insert mode, while backspace, Del and tab keep it. In "overwrite past the end grows", left
  // moves from 3 to 2, X replaces c and Y is appended, giving "abXY" at 4. Tab stops lie 8 bytes
  // apart and a tab is written as blanks under the current mode: from 1 in "abcdefghij" seven
  // blanks replace b to h and leave "ij", whereas in insert mode the blanks push the text right.
  const Case cases[] = {
      {"typing", key_list({"abc"}), "abc", 3, false},
      {"control bytes typed in", key_list({"\x01\x04\x1a"}), "\x01\x04\x1a", 3, false},
      {"overwrite", key_list({"abc", home, "X"}), "Xbc", 1, false},
      {"overwrite past the end grows", key_list({"abc", left, "XY"}), "abXY", 4, false},
      {"insert pushes right", key_list({"abc", home, ins, "XY"}), "XYabc", 2, true},
      {"insert twice is off", key_list({"abc", home, ins, ins, "X"}), "Xbc", 1, false},
      {"Ctrl+R toggles", key_list({"abc", home, "\x12", "X"}), "Xabc", 1, true},
      {"left at start", key_list({left, "\x1d"}), "", 0, false},
      {"left, Ctrl+]", key_list({"abc", left, "\x1d"}), "abc", 1, false},
      {"left ends insert", key_list({"abc", ins, left}), "abc", 2, false},
      {"right inside", key_list({"abc", home, right, "\x1c"}), "abc", 2, false},
      {"right at end types a blank", key_list({"ab", right, "\x1c"}), "ab  ", 4, false},
      {"right ends insert", key_list({"ab", home, ins, right}), "ab", 1, false},
      {"home, Ctrl+K", key_list({"abc", "\x0b"}), "abc", 0, false},
      {"end, Ctrl+N", key_list({"abc", home, end, "\x0e"}), "abc", 3, false},
      {"end ends insert", key_list({"abc", home, ins, end}), "abc", 3, false},
      {"Ctrl+End cuts the rest", key_list({"abcdef", home, right, right, ctrl_end}), "ab", 2,
       false},
      {"Ctrl+E", key_list({"abcdef", left, left, "\x05"}), "abcd", 4, false},
      {"Esc clears", key_list({"abc", left, ins, "\x1b"}), "", 0, false},
      {"Ctrl+U clears", key_list({"abc", "\x15"}), "", 0, false},
      {"Ctrl+J only ends insert", key_list({"abc", left, ins, "\x0a"}), "abc", 2, false},
      {"backspace", key_list({"abc", "\x08"}), "ab", 2, false},
      {"backspace inside", key_list({"abc", left, "\x08"}), "ac", 1, false},
      {"backspace at 0 deletes there", key_list({"abc", home, "\x08"}), "bc", 0, false},
      {"backspace on empty", key_list({"\x08"}), "", 0, false},
      {"backspace keeps insert", key_list({"abc", ins, "\x08", "X"}), "abX", 3, true},
      {"del", key_list({"abc", home, del}), "bc", 0, false},
      {"del at end", key_list({"abc", del}), "abc", 3, false},
      {"del keeps insert", key_list({"abc", home, ins, del}), "bc", 0, true},
      {"tab from 0", key_list({"\t"}), "        ", 8, false},
      {"tab to the next stop", key_list({"abc", "\t", "d"}), "abc     d", 9, false},
      {"tab from a stop", key_list({"abcdefgh", "\t"}), "abcdefgh        ", 16, false},
      {"tab one blank", key_list({"abcdefg", "\t"}), "abcdefg ", 8, false},
      {"tab overwrites", key_list({"abcdefghij", home, right, "\t"}), "a       ij", 8, false},
      {"tab inserts", key_list({"ab", home, ins, "\x09"}), "        ab", 8, true},
      {"ignored keys", key_list({"ab", keys::Key::scan(keys::scan::f1), "\x14", "c"}), "abc", 3, false},
      {"refused keys", key_list({"ab", keys::Key::scan(keys::scan::up), "\x07", "c"}), "abc", 3, false},
  };
  for (const Case& c : cases) {
    const editor::LineEditor editor = edited(c.keys);
    // Text, position and mode are checked apart, since a wrong key can leave one right and spoil
    // another: at the end of a line, Del and right differ in text and position but not in mode.
    EXPECT_EQ(editor.text(), c.text) << c.name;
    EXPECT_EQ(editor.position(), c.position) << c.name;
    EXPECT_EQ(editor.insert_mode(), c.insert) << c.name;
  }
}

TEST(LineEditor, WordMoves) {
  // "foo, bar9 baz": words at 0, 5 and 10; "é" is no word byte.
  struct Case {
    std::string text;
    // Must not exceed the size of the text, because the loop below gets there with right moves.
    std::size_t from;
    keys::Key key;
    std::size_t to;
  };
  const std::string line = "foo, bar9 baz";
  // A left move goes to the start of the word before the position, or of the word it stands
  // inside: 10 gives 5, and so does 7. A right move goes to the start of the next word. Where
  // there is no such word, the move runs to the end of the line on that side, as with "ab.." from
  // 0 to 4. The literal with \xE9 is split because a following b would be read as one more hex
  // digit of the escape.
  const Case cases[] = {
      {line, 13, ctrl_left, 10}, {line, 10, ctrl_left, 5},  {line, 7, ctrl_left, 5},
      {line, 5, ctrl_left, 0},   {line, 4, ctrl_left, 0},   {line, 0, ctrl_left, 0},
      {"  ab", 2, ch(2), 0},     {"ab  ", 4, ch(2), 0},
      {line, 0, ctrl_right, 5},  {line, 1, ctrl_right, 5},  {line, 3, ctrl_right, 5},
      {line, 5, ctrl_right, 10}, {line, 10, ctrl_right, 13}, {line, 13, ctrl_right, 13},
      {"ab..", 0, ch(6), 4},     {"a\xE9" "b", 0, ch(6), 2}, {"a\xE9" "b", 3, ch(2), 2},
  };
  for (const Case& c : cases) {
    editor::LineEditor editor;
    editor.put(c.text);
    editor.apply(A::home);
    // Right inside the line moves one byte, but at the end it would type a blank and change the
    // text. It also ends insert mode, so this loop has to come before the toggle.
    for (std::size_t i = 0; i < c.from; ++i) editor.apply(A::right);
    // Insert mode is switched on just before the word move, so that finding it off afterwards
    // proves the move ended it, even where the position does not change, as from 0 to the left.
    editor.apply(A::toggle_insert);
    // The name before :: is looked up among namespaces and types only, so the local variable
    // editor does not hide the namespace here.
    editor.apply(editor::action_of(c.key));
    EXPECT_EQ(editor.position(), c.to) << c.text << " from " << c.from;
    EXPECT_FALSE(editor.insert_mode()) << c.text << " from " << c.from;
    // A word move must leave the bytes alone, even at the end of the line, where a plain right
    // would add a blank.
    EXPECT_EQ(editor.text(), c.text);
  }
}

TEST(LineEditor, LineNeverPasses255Bytes) {
  editor::LineEditor full;
  // An ASSERT, because the refusals below mean nothing unless the line is really full.
  ASSERT_TRUE(full.put(std::string(255, 'a')));
  EXPECT_FALSE(full.put("b"));
  EXPECT_FALSE(full.apply(A::right)) << "the blank at the end is refused";
  EXPECT_FALSE(full.apply(A::tab));
  EXPECT_EQ(full.text(), std::string(255, 'a'));
  // A refused action must leave the position as well as the text untouched.
  EXPECT_EQ(full.position(), 255u);

  // The limit applies to the resulting size, not to the position or the number of bytes put. At 0
  // in overwrite mode "xyz" replaces three bytes and the size stays 255, while one inserted byte
  // would make 256.
  full.apply(A::home);
  EXPECT_TRUE(full.put("xyz")) << "overwriting does not grow the line";
  full.apply(A::toggle_insert);
  EXPECT_FALSE(full.put("q"));
  EXPECT_EQ(full.text(), "xyz" + std::string(252, 'a'));
  EXPECT_EQ(full.position(), 3u);
}

// A batch that would pass the limit is refused, not cut to fit: at 250 bytes a batch of 10 would
// make 260, so even the 5 bytes that have room are left out. 240 + 15 lands exactly on 255 and is
// taken.
TEST(LineEditor, BatchGoesInWholeOrNotAtAll) {
  struct Case {
    std::size_t before;
    std::string batch;
    bool taken;
    // The size of the text after the put; for a refused batch it equals before.
    std::size_t after;
  };
  const Case cases[] = {
      {240, std::string(15, 'x'), true, 255},
      {240, std::string(16, 'x'), false, 240},
      {250, std::string(10, 'x'), false, 250},
      {0, std::string(16, 'x'), true, 16},
  };
  for (const Case& c : cases) {
    editor::LineEditor editor;
    editor.put(std::string(c.before, 'a'));
    EXPECT_EQ(editor.put(c.batch), c.taken) << c.before << "+" << c.batch.size();
    EXPECT_EQ(editor.text().size(), c.after) << c.before << "+" << c.batch.size();
  }
}

// The blanks of a tab count as one batch: from 250 the tab adds nothing, although five blanks
// would still fit.
TEST(LineEditor, TabNearTheLimitIsRefusedWhole) {
  editor::LineEditor editor;
  editor.put(std::string(250, 'a'));  // 6 blanks to the stop would make 256
  EXPECT_FALSE(editor.apply(A::tab));
  EXPECT_EQ(editor.text().size(), 250u);
  LineEditor short_of_stop;
  short_of_stop.put(std::string(247, 'a'));  // one blank to 248
  EXPECT_TRUE(short_of_stop.apply(A::tab));
  EXPECT_EQ(short_of_stop.text(), std::string(247, 'a') + " ");
}

}  // namespace
}  // namespace editor
