// The terminal's character set as the locale says, and its glyph encoding.
#pragma once

#include <locale.h>

#include "screen/charset.h"
#include "screen/cp437.h"

namespace console {

// The character set of the locale's LC_CTYPE: UTF-8 when its name or its database says so, a
// table of its 256 bytes for a set of one byte per character, its own conversions otherwise;
// ASCII when the locale is not there.
CharacterSet character_set_from_locale();

// The character set of `locale` (LC_CTYPE), read from the locale database; the locale must
// outlive the set.
CharacterSet character_set_of(locale_t locale);

// The glyphs in the locale's character set.
GlyphEncoding glyph_encoding_from_locale();

// True when the locale name in force (the first set of LC_ALL, LC_CTYPE and LANG) names the
// UTF-8 character set ("C.UTF-8", "en_US.utf8@euro").
bool locale_name_says_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

// True when the locale in force is the C or POSIX locale: its name is "C" or "POSIX", or none of
// LC_ALL, LC_CTYPE and LANG is set. Redirected input and output then take bytes as they stand.
bool locale_name_is_c_or_posix(const char* lc_all, const char* lc_ctype, const char* lang);
// The same for the program's environment.
bool in_c_or_posix_locale();

}  // namespace console
