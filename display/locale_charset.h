// The locale's character set, read once at the start: the keyboard reads typed characters and
// piped bytes in it, the terminal and redirected output draw glyphs in it, and the commands for
// scripts read their arguments in it.
#pragma once

#include <locale.h>

#include "screen/charset.h"

namespace display {

struct LocaleCharacterSet {
  // The set of the locale's LC_CTYPE: UTF-8 when its name or its database says so, a table of
  // its 256 bytes for a set of one byte per character, its own conversions otherwise; ASCII when
  // the locale is not there.
  screen::CharacterSet set;
  // The locale is C or POSIX: redirected input and output then take bytes as they stand.
  bool c_or_posix = false;
};

// Reads the locale in force from the program's environment and the locale database.
LocaleCharacterSet read_locale_character_set();

// The character set of `locale` (LC_CTYPE), read from the locale database; the locale must
// outlive the set.
screen::CharacterSet character_set_of(locale_t locale);

// True when the locale name in force (the first set of LC_ALL, LC_CTYPE and LANG) names the
// UTF-8 character set ("C.UTF-8", "en_US.utf8@euro").
bool locale_name_says_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

// True when the locale in force is the C or POSIX locale: its name is "C" or "POSIX", or none of
// LC_ALL, LC_CTYPE and LANG is set.
bool locale_name_is_c_or_posix(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace display
