// The key strings of the running terminal, as its terminfo entry gives them.
#pragma once

#include <vector>

#include "keys/key_decoder.h"

namespace keys {

// The terminal's strings for the function, cursor and editing keys, Shift+Tab, Backspace and the
// modified cursor and editing keys (kLFT5 and the like) that its entry has. Needs setupterm to
// have been called; gives nothing without a terminal entry.
std::vector<TerminalKeyString> terminfo_key_strings();

}  // namespace keys
