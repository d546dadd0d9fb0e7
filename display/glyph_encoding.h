// Which glyph encoding the terminal speaks, as the locale says.
#pragma once

#include "screen/cp437.h"

namespace console {

// The locale's glyph encoding: UTF-8 when the character set of LC_CTYPE is UTF-8.
GlyphEncoding glyph_encoding_from_locale();

// True when the locale name in force (the first set of LC_ALL, LC_CTYPE and LANG) names the
// UTF-8 character set ("C.UTF-8", "en_US.utf8@euro").
bool locale_name_says_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace console
