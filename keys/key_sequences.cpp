// Tables of terminal key sequences and PC keyboard scan codes.
#include "keys/key_sequences.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "keys/key.h"
#include "runtime/ascii.h"

namespace keys {
namespace {

// The Linux console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
constexpr std::array<FixedSequence, 5> fixed_table{{
    {"\x1b[[A", {KeyName::f1}},
    {"\x1b[[B", {KeyName::f2}},
    {"\x1b[[C", {KeyName::f3}},
    {"\x1b[[D", {KeyName::f4}},
    {"\x1b[[E", {KeyName::f5}},
}};

struct NumberKey {
  int number;
  KeyName name;
};

// VT220 numbers of `CSI n ~`: xterm, tmux, screen and the Linux console use 1-6 and 15-24, rxvt
// 7 and 8 for Home and End and 11-15 for F1-F5 as well.
constexpr std::array<NumberKey, 20> number_table{{
    {1, KeyName::home},     {2, KeyName::insert},    {3, KeyName::del},   {4, KeyName::end},
    {5, KeyName::page_up},  {6, KeyName::page_down}, {7, KeyName::home},  {8, KeyName::end},
    {11, KeyName::f1},      {12, KeyName::f2},       {13, KeyName::f3},   {14, KeyName::f4},
    {15, KeyName::f5},      {17, KeyName::f6},       {18, KeyName::f7},   {19, KeyName::f8},
    {20, KeyName::f9},      {21, KeyName::f10},      {23, KeyName::f11},  {24, KeyName::f12},
}};

struct FinalMods {
  std::uint8_t final_byte;
  std::uint8_t mods;
};

constexpr std::array<FinalMods, 4> number_final_table{{
    {'~', mod::none}, {'^', mod::ctrl}, {'$', mod::shift}, {'@', mod::ctrl | mod::shift},
}};

struct LetterKey {
  std::uint8_t final_byte;
  NamedKey key;
};

// `CSI X`: xterm cursor keys, Home, End and F1-F4 (with 1;m), Shift+Tab, rxvt's Shift+cursor keys.
constexpr std::array<LetterKey, 15> csi_letter_table{{
    {'A', {KeyName::up}},    {'B', {KeyName::down}},  {'C', {KeyName::right}},
    {'D', {KeyName::left}},  {'H', {KeyName::home}},  {'F', {KeyName::end}},
    {'P', {KeyName::f1}},    {'Q', {KeyName::f2}},    {'R', {KeyName::f3}},
    {'S', {KeyName::f4}},    {'Z', {KeyName::shift_tab}},
    {'a', {KeyName::up, mod::shift}},    {'b', {KeyName::down, mod::shift}},
    {'c', {KeyName::right, mod::shift}}, {'d', {KeyName::left, mod::shift}},
}};

// `SS3 X`: application-mode cursor keys, Home, End, F1-F4, rxvt's Ctrl+cursor keys.
constexpr std::array<LetterKey, 14> ss3_letter_table{{
    {'A', {KeyName::up}},    {'B', {KeyName::down}},  {'C', {KeyName::right}},
    {'D', {KeyName::left}},  {'H', {KeyName::home}},  {'F', {KeyName::end}},
    {'P', {KeyName::f1}},    {'Q', {KeyName::f2}},    {'R', {KeyName::f3}},
    {'S', {KeyName::f4}},
    {'a', {KeyName::up, mod::ctrl}},    {'b', {KeyName::down, mod::ctrl}},
    {'c', {KeyName::right, mod::ctrl}}, {'d', {KeyName::left, mod::ctrl}},
}};

// Scan codes of keys alone and with one modifier: the `count` keys from `first` on, whose codes
// count on from the first key's; 0 where the combination has no code.
struct ScanRun {
  KeyName first;
  int count;
  std::uint8_t plain, shift, ctrl, alt;
};

static_assert(static_cast<int>(KeyName::f10) - static_cast<int>(KeyName::f1) == 9 &&
              static_cast<int>(KeyName::f12) - static_cast<int>(KeyName::f11) == 1);

constexpr std::array<ScanRun, 13> scan_runs{{
    {KeyName::f1, 10, scan::f1, scan::shift_f1, scan::ctrl_f1, scan::alt_f1},
    {KeyName::f11, 2, scan::f11, scan::shift_f11, scan::ctrl_f11, scan::alt_f11},
    {KeyName::home, 1, scan::home, 0, scan::ctrl_home, 0},
    {KeyName::end, 1, scan::end, 0, scan::ctrl_end, 0},
    {KeyName::insert, 1, scan::insert, 0, 0, 0},
    {KeyName::del, 1, scan::del, 0, 0, 0},
    {KeyName::page_up, 1, scan::page_up, 0, scan::ctrl_page_up, 0},
    {KeyName::page_down, 1, scan::page_down, 0, scan::ctrl_page_down, 0},
    {KeyName::up, 1, scan::up, 0, 0, 0},
    {KeyName::down, 1, scan::down, 0, 0, 0},
    {KeyName::left, 1, scan::left, 0, scan::ctrl_left, 0},
    {KeyName::right, 1, scan::right, 0, scan::ctrl_right, 0},
    {KeyName::shift_tab, 1, scan::shift_tab, 0, 0, 0},
}};

struct AltScan {
  std::uint8_t byte;
  std::uint8_t code;
};

// Alt with a character: the letter rows QWERTYUIOP, ASDFGHJKL, ZXCVBNM and the digit row.
constexpr std::array<AltScan, 38> alt_table{{
    {'Q', 16}, {'W', 17}, {'E', 18}, {'R', 19}, {'T', 20}, {'Y', 21}, {'U', 22}, {'I', 23},
    {'O', 24}, {'P', 25}, {'A', 30}, {'S', 31}, {'D', 32}, {'F', 33}, {'G', 34}, {'H', 35},
    {'J', 36}, {'K', 37}, {'L', 38}, {'Z', 44}, {'X', 45}, {'C', 46}, {'V', 47}, {'B', 48},
    {'N', 49}, {'M', 50}, {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124},
    {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
}};

// The entry of `table` whose `field` equals `value`, or null.
template <typename Table, typename Field, typename Value>
const typename Table::value_type* find_row(const Table& table, Field field, Value value) {
  auto row = std::find_if(table.begin(), table.end(),
                          [&](const auto& entry) { return entry.*field == value; });
  return row == table.end() ? nullptr : &*row;
}

}  // namespace

std::span<const FixedSequence> fixed_sequences() { return fixed_table; }

std::optional<KeyName> csi_number_key(int number) {
  const auto* row = find_row(number_table, &NumberKey::number, number);
  if (row == nullptr) return std::nullopt;
  return row->name;
}

std::optional<std::uint8_t> csi_number_final_mods(std::uint8_t final_byte) {
  const auto* row = find_row(number_final_table, &FinalMods::final_byte, final_byte);
  if (row == nullptr) return std::nullopt;
  return row->mods;
}

std::optional<NamedKey> csi_letter_key(std::uint8_t final_byte) {
  const auto* row = find_row(csi_letter_table, &LetterKey::final_byte, final_byte);
  if (row == nullptr) return std::nullopt;
  return row->key;
}

std::optional<NamedKey> ss3_letter_key(std::uint8_t final_byte) {
  const auto* row = find_row(ss3_letter_table, &LetterKey::final_byte, final_byte);
  if (row == nullptr) return std::nullopt;
  return row->key;
}

std::optional<std::uint8_t> xterm_modifier_bits(int parameter) {
  if (parameter < 1 || parameter > 8) return std::nullopt;
  return static_cast<std::uint8_t>(parameter - 1);
}

std::optional<std::uint8_t> scan_code_of(NamedKey key) {
  const int name = static_cast<int>(key.name);
  const auto run = std::find_if(scan_runs.begin(), scan_runs.end(), [&](const ScanRun& r) {
    const int first = static_cast<int>(r.first);
    return name >= first && name < first + r.count;
  });
  if (run == scan_runs.end()) return std::nullopt;
  std::uint8_t first_code = 0;
  switch (key.mods) {
    case mod::none: first_code = run->plain; break;
    case mod::shift: first_code = run->shift; break;
    case mod::ctrl: first_code = run->ctrl; break;
    case mod::alt: first_code = run->alt; break;
    default: break;
  }
  if (first_code == 0) return std::nullopt;
  return static_cast<std::uint8_t>(first_code + (name - static_cast<int>(run->first)));
}

std::optional<std::uint8_t> alt_scan_code_of(std::uint8_t byte) {
  const auto upper = static_cast<std::uint8_t>(runtime::ascii_upper(static_cast<char>(byte)));
  const auto* row = find_row(alt_table, &AltScan::byte, upper);
  if (row == nullptr) return std::nullopt;
  return row->code;
}

}  // namespace keys
