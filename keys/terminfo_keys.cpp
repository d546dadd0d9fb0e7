// Reading the terminal's key strings through tigetstr.
#include "keys/terminfo_keys.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "terminfo/string_capability.h"
#include "terminfo/terminal_description.h"

namespace keys {
namespace {

struct Capability {
  const char* name;
  NamedKey key;
};

constexpr std::array<Capability, 26> plain_capabilities{{
    {"kf1", {KeyName::f1}},        {"kf2", {KeyName::f2}},       {"kf3", {KeyName::f3}},
    {"kf4", {KeyName::f4}},        {"kf5", {KeyName::f5}},       {"kf6", {KeyName::f6}},
    {"kf7", {KeyName::f7}},        {"kf8", {KeyName::f8}},       {"kf9", {KeyName::f9}},
    {"kf10", {KeyName::f10}},      {"kf11", {KeyName::f11}},     {"kf12", {KeyName::f12}},
    {"khome", {KeyName::home}},    {"kend", {KeyName::end}},     {"kich1", {KeyName::insert}},
    {"kdch1", {KeyName::del}},     {"kpp", {KeyName::page_up}},  {"knp", {KeyName::page_down}},
    {"kcuu1", {KeyName::up}},      {"kcud1", {KeyName::down}},   {"kcub1", {KeyName::left}},
    {"kcuf1", {KeyName::right}},   {"kcbt", {KeyName::shift_tab}}, {"kbs", {KeyName::backspace}},
    {"kri", {KeyName::up, mod::shift}}, {"kind", {KeyName::down, mod::shift}},
}};

// Stems of the modified-key capabilities: the stem alone is Shift with the key, the stem and a
// digit m from 3 to 8 the xterm modifier m (kLFT5 is Ctrl+Left).
constexpr std::array<Capability, 10> modified_stems{{
    {"kLFT", {KeyName::left}},    {"kRIT", {KeyName::right}},    {"kUP", {KeyName::up}},
    {"kDN", {KeyName::down}},     {"kHOM", {KeyName::home}},     {"kEND", {KeyName::end}},
    {"kPRV", {KeyName::page_up}}, {"kNXT", {KeyName::page_down}}, {"kDC", {KeyName::del}},
    {"kIC", {KeyName::insert}},
}};

// Adds the capability `name`'s string for `key` to `out` when the terminal has one.
void add_capability(const std::string& name, NamedKey key, std::vector<TerminalKeyString>& out) {
  std::optional<std::string> value = terminfo::string_capability(name.c_str());
  if (!value || value->empty()) return;
  out.push_back({*std::move(value), key});
}

}  // namespace

std::vector<TerminalKeyString> terminfo_key_strings() {
  std::vector<TerminalKeyString> strings;
  if (!terminfo::is_set_up()) return strings;
  for (const auto& capability : plain_capabilities) add_capability(capability.name, capability.key, strings);
  for (const auto& stem : modified_stems) {
    add_capability(stem.name, {stem.key.name, mod::shift}, strings);
    for (int m = 3; m <= 8; ++m) {
      const auto mods = xterm_modifier_bits(m);
      add_capability(std::string(stem.name) + std::to_string(m), {stem.key.name, *mods}, strings);
    }
  }
  return strings;
}

}  // namespace keys
