// The terminal's character set from the locale: its name first, the locale database after.
#include "display/glyph_encoding.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/ascii.h"

namespace console {

bool locale_name_says_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = nullptr;
  for (const char* candidate : {lc_all, lc_ctype, lang}) {
    if (candidate != nullptr && *candidate != '\0') {
      name = candidate;
      break;
    }
  }
  if (name == nullptr) return false;
  const char* codeset = std::strchr(name, '.');
  if (codeset == nullptr) return false;
  std::string set(codeset + 1, std::strcspn(codeset + 1, "@"));
  std::erase(set, '-');
  return runtime::equal_ignoring_case(set, "utf8");
}

GlyphEncoding glyph_encoding_from_locale() {
  // The character set named in the locale's name decides at once, and also when that locale is
  // not installed here (the terminal still speaks it); other names are looked up.
  if (locale_name_says_utf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))) {
    return GlyphEncoding::utf8;
  }
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return GlyphEncoding::ascii;
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  freelocale(locale);
  return utf8 ? GlyphEncoding::utf8 : GlyphEncoding::ascii;
}

}  // namespace console
