// The key decoder against the byte forms of xterm, tmux, screen, rxvt and the Linux console.
#include "keys/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace keys {
namespace {

using namespace std::chrono_literals;
using Clock = KeyDecoder::Clock;
using Outcome = KeyDecoder::Decoded::Outcome;

// Feeds byte strings to a KeyDecoder and compares the keys that come out. push() hands over bytes
// with their time of arrival, and drain() calls next() until it reports something other than a
// key; the tables go through single_key(), which drains once the escape wait is over so that
// unfinished sequences are settled too. Times are offsets from t0 passed in as arguments, so no
// test sleeps. An expected Key{} means that the bytes were taken but gave no key.
const Clock::time_point t0{};

// Pushes `bytes` at `at`.
void push(KeyDecoder& decoder, std::string_view bytes, Clock::time_point at = t0) {
  // The length comes from the string_view, so a plain literal passed to this function ends at its
  // first zero byte.
  decoder.push({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, at);
}

// Every key the decoder gives at `now`, dropped ones as empty keys, until it gives nothing more.
std::vector<Key> drain(KeyDecoder& decoder, Clock::time_point now = t0) {
  std::vector<Key> keys;
  // Both need_more and nothing end the loop; a test that must tell them apart asks pending() or
  // has_input() afterwards.
  for (auto step = decoder.next(now); step.outcome == Outcome::key; step = decoder.next(now)) {
    keys.push_back(step.key);
  }
  return keys;
}

// The one key `bytes` decode to when they arrive alone and nothing follows within the wait, read
// in the character set `set`.
Key single_key(std::string_view bytes, const screen::CharacterSet& set) {
  KeyDecoder decoder;
  decoder.set_character_set(set);
  push(decoder, bytes);
  // The bytes came at t0, so this is exactly their deadline: a sequence still open is settled now
  // and not left waiting.
  auto keys = drain(decoder, t0 + KeyDecoder::escape_wait);
  EXPECT_EQ(keys.size(), 1u) << "bytes of " << testing::PrintToString(std::string(bytes));
  return keys.empty() ? Key{} : keys.front();
}

Key sc(std::uint8_t code) { return Key::scan(code); }
Key ch(std::uint8_t byte) { return Key::character(byte); }

struct Case {
  const char* bytes;
  Key key;
};

// Each case's bytes, alone, give its key (the empty key: taken and dropped), in `set`.
void expect_cases(const std::vector<Case>& cases, const screen::CharacterSet& set = screen::CharacterSet::utf8()) {
  for (const auto& c : cases) {
    EXPECT_EQ(single_key(c.bytes, set), c.key) << testing::PrintToString(std::string(c.bytes));
  }
}

// CR and LF stay two different keys, 13 and 10, while 7Fh and 08h both become Backspace, 8.
TEST(KeyDecoderTest, PlainBytesAreCharacterKeys) {
  expect_cases({
      {"a", ch('a')}, {"Z", ch('Z')}, {" ", ch(' ')}, {"~", ch('~')},
      {"\r", ch(13)}, {"\n", ch(10)}, {"\t", ch(9)}, {"\x03", ch(3)},
      {"\x01", ch(1)}, {"\x1a", ch(26)}, {"\x1c", ch(28)}, {"\x1d", ch(29)},
      {"\x7f", ch(8)}, {"\x08", ch(8)},
  });
}

// One key may have several forms: ESC [1~, ESC O H and ESC [H are all 71. The codes of F1 to F10
// run from 59 to 68, but F11 and F12 are 133 and 134, outside that row.
TEST(KeyDecoderTest, TmuxAndXtermSequences) {
  expect_cases({
      {"\x1bOP", sc(59)},       {"\x1bOQ", sc(60)},        {"\x1bOR", sc(61)},
      {"\x1bOS", sc(62)},       {"\x1b[15~", sc(63)},      {"\x1b[17~", sc(64)},
      {"\x1b[18~", sc(65)},     {"\x1b[19~", sc(66)},      {"\x1b[20~", sc(67)},
      {"\x1b[21~", sc(68)},     {"\x1b[23~", sc(133)},     {"\x1b[24~", sc(134)},
      {"\x1b[1~", sc(71)},      {"\x1b[4~", sc(79)},       {"\x1bOH", sc(71)},
      {"\x1bOF", sc(79)},       {"\x1b[H", sc(71)},        {"\x1b[F", sc(79)},
      {"\x1b[2~", sc(82)},      {"\x1b[3~", sc(83)},       {"\x1b[5~", sc(73)},
      {"\x1b[6~", sc(81)},      {"\x1b[A", sc(72)},        {"\x1b[B", sc(80)},
      {"\x1b[C", sc(77)},       {"\x1b[D", sc(75)},        {"\x1bOA", sc(72)},
      {"\x1bOD", sc(75)},       {"\x1b[Z", sc(15)},
  });
}

// The number after the semicolon is one more than the sum of Shift 1, Alt 2 and Ctrl 4, so 2 is
// Shift, 3 Alt and 5 Ctrl. F1, plain 59, becomes 84 with Shift, 94 with Ctrl and 104 with Alt. A 6
// is Ctrl with Shift, which has no code here.
TEST(KeyDecoderTest, ModifiedKeysInXtermForm) {
  expect_cases({
      {"\x1b[1;2P", sc(84)},    {"\x1b[1;5P", sc(94)},     {"\x1b[1;3P", sc(104)},
      {"\x1b[1;2S", sc(87)},    {"\x1b[15;2~", sc(88)},    {"\x1b[21;5~", sc(103)},
      {"\x1b[21;3~", sc(113)},  {"\x1b[23;2~", sc(135)},   {"\x1b[24;2~", sc(136)},
      {"\x1b[23;5~", sc(137)},  {"\x1b[24;5~", sc(138)},   {"\x1b[23;3~", sc(139)},
      {"\x1b[24;3~", sc(140)},  {"\x1b[1;5D", sc(115)},    {"\x1b[1;5C", sc(116)},
      {"\x1b[1;5F", sc(117)},   {"\x1b[6;5~", sc(118)},    {"\x1b[1;5H", sc(119)},
      {"\x1b[5;5~", sc(132)},   {"\x1bO2P", sc(84)},       {"\x1bO5R", sc(96)},
      // No code in the scheme: taken and dropped.
      {"\x1b[1;5A", Key{}},     {"\x1b[1;5B", Key{}},      {"\x1b[1;3D", Key{}},
      {"\x1b[1;2H", Key{}},     {"\x1b[1;6P", Key{}},      {"\x1b[1;8~", Key{}},
      {"\x1b[3;5~", Key{}},     {"\x1b[1;9P", Key{}},      {"\x1b[99~", Key{}},
  });
}

// rxvt marks Ctrl by ending in ^ instead of ~, so ESC [7^ is Ctrl-Home, 119, the same as xterm's
// ESC [1;5H. The Linux console sends F1 to F5 as ESC [[A to ESC [[E; after the second bracket one
// more byte belongs to the sequence, so ESC [[Z is dropped whole.
TEST(KeyDecoderTest, RxvtScreenAndLinuxConsoleForms) {
  expect_cases({
      {"\x1b[7~", sc(71)},      {"\x1b[8~", sc(79)},       {"\x1b[11~", sc(59)},
      {"\x1b[14~", sc(62)},     {"\x1bOd", sc(115)},       {"\x1bOc", sc(116)},
      {"\x1b[7^", sc(119)},     {"\x1b[8^", sc(117)},      {"\x1b[5^", sc(132)},
      {"\x1b[6^", sc(118)},     {"\x1b[2$", Key{}},        {"\x1b[a", Key{}},
      {"\x1bOa", Key{}},        {"\x1b[[A", sc(59)},       {"\x1b[[E", sc(63)},
      {"\x1b[[Z", Key{}},
  });
}

// Letter codes follow the place on the keyboard, not the alphabet, and ignore case: q is 16, a and
// A are both 30. ESC O and ESC P could begin longer sequences and become Alt-O and Alt-P only
// because nothing follows within the wait. Some literals are split, as in "\x1b" "a", because a
// hex escape would take in the hex digit after it.
TEST(KeyDecoderTest, AltWithLettersDigitsAndKeys) {
  expect_cases({
      {"\x1bq", sc(16)},   {"\x1bp", sc(25)},   {"\x1b" "a", sc(30)}, {"\x1bl", sc(38)},
      {"\x1bz", sc(44)},   {"\x1bm", sc(50)},   {"\x1b" "A", sc(30)}, {"\x1b" "1", sc(120)},
      {"\x1b" "9", sc(128)}, {"\x1b" "0", sc(129)}, {"\x1b-", sc(130)}, {"\x1b=", sc(131)},
      {"\x1bO", sc(24)},   {"\x1bP", sc(25)},   {"\x1bX", sc(45)},
      {"\x1b\x1bOP", sc(104)}, {"\x1b\x1b[24~", sc(140)}, {"\x1b\x1b[A", Key{}},
      {"\x1b,", Key{}},    {"\x1b\r", Key{}},   {"\x1b\x1b", Key{}},   {"\x1b[", Key{}},
      {"\x1b\xc3\xa9", Key{}},
  });
}

// Terminal replies and strings must give a single empty key; otherwise the rest of their bytes
// would show up as typing. ESC [12;40R ends in R like a form of F3, yet its numbers make it a
// cursor report. A string runs on to BEL or to ESC \.
TEST(KeyDecoderTest, UnknownSequencesAreDroppedWhole) {
  expect_cases({
      {"\x1b[?1;2c", Key{}},            {"\x1b[12;40R", Key{}},
      {"\x1b]11;rgb:0/0/0\x07", Key{}}, {"\x1b]0;title\x1b\\", Key{}},
      {"\x1bP>|xterm\x1b\\", Key{}},    {"\x1b_apc\x1b\\", Key{}},
      {"\x1b[1;2;3~", Key{}},           {"\x1b[ q", Key{}},
      {"\x1b[200~", Key{}},             {"\x1bOx", Key{}},
  });
}

// Not the same as Key{}: the character is reported as a key that has no code page 437 byte, where
// Key{} drops it.
const Key unknown = Key::unknown_character();

// The bytes are first joined to a code point, which is then looked up in code page 437: C3 A9 is
// U+00E9, é, and gives 82h. The C1 control U+009B is dropped like the glyphs of control bytes and
// does not open a sequence.
TEST(KeyDecoderTest, Utf8CharactersBecomeTheirCodePage437Byte) {
  expect_cases({
      {"\xc3\xa9", ch(0x82)},     {"\xc3\x87", ch(0x80)},     {"\xe2\x96\x91", ch(0xB0)},
      {"\xc2\xa0", ch(0xFF)},
      // Characters code page 437 lacks: refused by the line editor.
      {"\xe2\x82\xac", unknown}, {"\xf0\x9f\x98\x80", unknown}, {"\xc2\xa4", unknown},
      // Glyphs of control bytes would act as keys (a note as Enter): dropped; so are C1 controls.
      {"\xe2\x99\xaa", Key{}},    {"\xe2\x98\xba", Key{}},    {"\xe2\x8c\x82", Key{}},
      {"\xc2\xb6", Key{}},        {"\xc2\x9b", Key{}},
  });
}

// Latin-1: each byte is the code point of its value.
screen::CharacterSet latin1() {
  screen::CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  return screen::CharacterSet::single_byte(table);
}

// In a single-byte set a high byte is a whole character and waits for nothing. Alt with é is one
// empty key, since the Alt codes cover no such character.
TEST(KeyDecoderTest, CharactersOfTheTerminalsOwnSetBecomeTheirCodePage437Byte) {
  expect_cases({
      {"\xe9", ch(0x82)},  {"\xc7", ch(0x80)},  {"\xa0", ch(0xFF)},  {"\xff", ch(0x98)},
      {"\xa4", unknown},   {"\xbe", unknown},   // currency sign, three quarters
      {"\xb6", Key{}},     {"\xa7", Key{}},     // pilcrow and section sign: glyphs of 0x14, 0x15
      {"\x80", Key{}},     {"\x9b", Key{}},     // C1 controls
      {"\x1b\xe9", Key{}}, {"a", ch('a')},       {"\x7f", ch(8)},
  }, latin1());
  // ASCII has no characters above 7Fh, so high bytes are taken and dropped.
  expect_cases({{"\xe9", Key{}}, {"\x80", Key{}}, {"~", ch('~')}}, screen::CharacterSet::ascii());
}

TEST(KeyDecoderTest, CharactersOfTheTerminalsSetComeOneByOne) {
  KeyDecoder decoder;
  decoder.set_character_set(latin1());
  // C3 would wait for a second byte in UTF-8; here it is Ã and A9 is ©, both absent from code page
  // 437, so two unknown keys come out.
  push(decoder, "\xe9\xc3\xa9\xe4x");
  EXPECT_EQ(drain(decoder), (std::vector<Key>{ch(0x82), unknown, unknown, ch(0x84), ch('x')}))
      << "the bytes of a UTF-8 character are two Latin-1 characters";
}

// A valid beginning that breaks off is dropped as one key: E2 96 before b gives a single Key{}.
// Bytes that cannot begin or continue a character go one at a time, so C0 80 gives two and the
// surrogate form ED A0 80 gives three.
TEST(KeyDecoderTest, BrokenUtf8IsDroppedAndTheNextByteDecodedAnew) {
  KeyDecoder decoder;
  push(decoder, "\xc3" "a\xe2\x96" "b\xff" "c\xc0\x80" "d\xed\xa0\x80");
  EXPECT_EQ(drain(decoder), (std::vector<Key>{Key{}, ch('a'), Key{}, ch('b'), Key{}, ch('c'), Key{},
                                              Key{}, ch('d'), Key{}, Key{}, Key{}}));
}

TEST(KeyDecoderTest, SeveralKeysInOneReadComeInOrder) {
  KeyDecoder decoder;
  push(decoder, "\x1b[D\x1b[Dx\x1bOP\x1b[1;5A\r\x1b" "a\x1b[[B");
  // Drained at t0, with no wait passed, so a sequence has to be recognised by its own last byte.
  EXPECT_EQ(drain(decoder),
            (std::vector<Key>{sc(75), sc(75), ch('x'), sc(59), Key{}, ch(13), sc(30), sc(60)}));
}

// The byte that breaks a sequence is not lost with it: ESC [1; is dropped, but the CR after it
// comes as 13. In the same way the ESC that cuts off the unfinished title string starts the Up
// key, 72.
TEST(KeyDecoderTest, AbortedSequenceGivesNoneOfItsBytes) {
  KeyDecoder decoder;
  push(decoder, "\x1b[1;\r\x1b]0;x\x1b[A\x1b[[\x01");
  EXPECT_EQ(drain(decoder), (std::vector<Key>{Key{}, ch(13), Key{}, sc(72), Key{}, ch(1)}));
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsWaitsForItsRest) {
  const std::string bytes = "\x1b[24;5~";
  // Tries all six places to cut the seven bytes. The cut after the first byte is the hardest, as a
  // lone ESC must not yet be given as the Esc key.
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    KeyDecoder decoder;
    push(decoder, bytes.substr(0, split));
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.next(t0 + 10ms).outcome, Outcome::need_more);
    push(decoder, bytes.substr(split), t0 + 20ms);
    EXPECT_EQ(drain(decoder, t0 + 20ms), std::vector<Key>{sc(138)}) << "split at " << split;
  }
}

// The deadline itself counts as passed: at 49 ms the decoder still asks for more, at 50 ms it
// gives Esc. After that the outcome is nothing, not need_more, as no byte is left.
TEST(KeyDecoderTest, LoneEscWaitsFiftyMillisecondsThenIsEsc) {
  KeyDecoder decoder;
  push(decoder, "\x1b", t0);
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(decoder.deadline(), t0 + 50ms);
  EXPECT_EQ(decoder.next(t0 + 49ms).outcome, Outcome::need_more);
  EXPECT_EQ(decoder.next(t0 + 50ms).key, ch(27));
  EXPECT_EQ(decoder.next(t0 + 50ms).outcome, Outcome::nothing);
  EXPECT_FALSE(decoder.has_input());
}

TEST(KeyDecoderTest, EscFollowedInTimeJoinsTheNextKey) {
  KeyDecoder decoder;
  push(decoder, "\x1b", t0);
  push(decoder, ".", t0 + 30ms);
  // Alt with a full stop has no code, so the two bytes give one empty key, not Esc and then a full
  // stop.
  EXPECT_EQ(drain(decoder, t0 + 30ms), std::vector<Key>{Key{}});
  push(decoder, "\x1b", t0 + 100ms);
  push(decoder, "f", t0 + 120ms);
  // next() is first asked long after the wait for ESC is over, but f had already come at 120 ms,
  // so the two still join as Alt-F, 33.
  EXPECT_EQ(drain(decoder, t0 + 300ms), std::vector<Key>{sc(33)});
}

TEST(KeyDecoderTest, UnfinishedSequenceAtTheDeadlineIsDroppedWhole) {
  KeyDecoder decoder;
  push(decoder, "\x1b[1;5", t0);
  EXPECT_EQ(decoder.next(t0 + 49ms).outcome, Outcome::need_more);
  const auto settled = decoder.next(t0 + 50ms);
  EXPECT_EQ(settled.outcome, Outcome::key);
  EXPECT_EQ(settled.key, Key{});
  // The length counts the input bytes taken: ESC, [, 1, ; and 5.
  EXPECT_EQ(settled.length, 5u);
  push(decoder, "\xc3", t0 + 60ms);
  EXPECT_EQ(drain(decoder, t0 + 200ms), std::vector<Key>{Key{}});
  // A string without its end is held to the same wait, so it cannot swallow later typing for ever.
  push(decoder, "\x1b]0;no end", t0 + 300ms);
  EXPECT_EQ(drain(decoder, t0 + 400ms), std::vector<Key>{Key{}});
  EXPECT_FALSE(decoder.has_input());
}

TEST(KeyDecoderTest, TerminalEraseCharacterIsBackspace) {
  KeyDecoder decoder;
  // The erase character is added to the usual two: 7Fh and 08h remain Backspace, and 16h stays an
  // ordinary control character.
  decoder.set_erase(0x15);
  push(decoder, "\x15\x7f\x08\x16");
  EXPECT_EQ(drain(decoder), (std::vector<Key>{ch(8), ch(8), ch(8), ch(0x16)}));
}

TEST(KeyDecoderTest, TerminalStringsWinAndAreMatchedLongestFirst) {
  KeyDecoder decoder;
  const std::vector<TerminalKeyString> strings{
      {"\x1b[11~", {KeyName::f2}},            // overrides the built-in F1
      {"\x1b[11~~", {KeyName::f3}},           // a longer string that starts the same
      {"\x1b[G", {KeyName::home, mod::ctrl}},  // a form no template knows
      {"\x15", {KeyName::backspace}},
  };
  decoder.add_terminal_strings(strings);
  // The last ESC [11~ already matches F2 but could still grow into the longer F3 string, so it
  // stays pending until the wait is over and only then gives 60.
  push(decoder, "\x1b[11~~\x1b[G\x15\x1b[11~");
  EXPECT_EQ(drain(decoder), (std::vector<Key>{sc(61), sc(119), ch(8)}));
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(drain(decoder, t0 + 50ms), std::vector<Key>{sc(60)});
}

// Both the finished characters and the open sequence go; an ESC [ left behind would come out as an
// empty key after the wait.
TEST(KeyDecoderTest, ClearDropsEverythingWaiting) {
  KeyDecoder decoder;
  push(decoder, "ab\x1b[");
  decoder.clear();
  EXPECT_FALSE(decoder.has_input());
  EXPECT_EQ(decoder.next(t0 + 1s).outcome, Outcome::nothing);
}

}  // namespace
}  // namespace keys
