// The terminal description in use: set up once for the terminal, then asked for its
// capabilities, and the way terminfo sends a string with its padding.
#pragma once

#include <string>

namespace terminfo {

// Makes the description of terminal type `type` current for the terminal on `fd`, freeing the
// one it replaces. setupterm's status on failure (1 hardcopy, 0 unknown, -1 no database), or
// none on success.
bool set_up(const char* type, int fd, int& status);
// True once a description is current.
bool is_set_up();
// Frees the current description, so that none is current.
void free_current();
// The boolean capability `name`: 1 set, 0 unset, -1 no such capability.
int flag(const char* name);
// `cap` with the two parameters put in; empty when terminfo cannot expand it.
std::string expand(const std::string& cap, int first, int second);
// The bytes sending `terminal_string` puts on the line, its padding ($<5>) made into the pad
// characters the terminal's speed needs, or a delay, never text; `affected_rows` is how many
// rows the operation affects, for padding per row.
std::string sent(const std::string& terminal_string, int affected_rows = 1);

}  // namespace terminfo
