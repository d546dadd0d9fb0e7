// Tables of terminal key sequences and PC keyboard scan codes.
#include "keys/key_sequences.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "runtime/ascii.h"

namespace console {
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

// Scan codes of each key alone and with one modifier; 0 where the combination has no code.
struct ScanRow {
  KeyName name;
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ScanRow, 23> scan_table{{
    {KeyName::f1, 59, 84, 94, 104},     {KeyName::f2, 60, 85, 95, 105},
    {KeyName::f3, 61, 86, 96, 106},     {KeyName::f4, 62, 87, 97, 107},
    {KeyName::f5, 63, 88, 98, 108},     {KeyName::f6, 64, 89, 99, 109},
    {KeyName::f7, 65, 90, 100, 110},    {KeyName::f8, 66, 91, 101, 111},
    {KeyName::f9, 67, 92, 102, 112},    {KeyName::f10, 68, 93, 103, 113},
    {KeyName::f11, 133, 135, 137, 139}, {KeyName::f12, 134, 136, 138, 140},
    {KeyName::home, 71, 0, 119, 0},     {KeyName::end, 79, 0, 117, 0},
    {KeyName::insert, 82, 0, 0, 0},     {KeyName::del, 83, 0, 0, 0},
    {KeyName::page_up, 73, 0, 132, 0},  {KeyName::page_down, 81, 0, 118, 0},
    {KeyName::up, 72, 0, 0, 0},         {KeyName::down, 80, 0, 0, 0},
    {KeyName::left, 75, 0, 115, 0},     {KeyName::right, 77, 0, 116, 0},
    {KeyName::shift_tab, 15, 0, 0, 0},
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
  const auto* row = find_row(scan_table, &ScanRow::name, key.name);
  if (row == nullptr) return std::nullopt;
  std::uint8_t code = 0;
  switch (key.mods) {
    case mod::none: code = row->plain; break;
    case mod::shift: code = row->shift; break;
    case mod::ctrl: code = row->ctrl; break;
    case mod::alt: code = row->alt; break;
    default: break;
  }
  if (code == 0) return std::nullopt;
  return code;
}

std::optional<std::uint8_t> alt_scan_code_of(std::uint8_t byte) {
  const auto upper = static_cast<std::uint8_t>(runtime::ascii_upper(static_cast<char>(byte)));
  const auto* row = find_row(alt_table, &AltScan::byte, upper);
  if (row == nullptr) return std::nullopt;
  return row->code;
}

}  // namespace console
