// The locale's character set: its name first, the locale database after.
#include "display/locale_charset.h"

#include <langinfo.h>
#include <wchar.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "runtime/ascii.h"

// The locale's wide characters are Unicode code points.
#ifndef __STDC_ISO_10646__
#error "wchar_t must hold ISO 10646 code points"
#endif

namespace display {
namespace {

// `locale` as the calling thread's locale for as long as this lives.
class LocaleInUse {
 public:
  explicit LocaleInUse(locale_t locale) : previous_(uselocale(locale)) {}
  ~LocaleInUse() { uselocale(previous_); }
  LocaleInUse(const LocaleInUse&) = delete;
  LocaleInUse& operator=(const LocaleInUse&) = delete;

 private:
  locale_t previous_;
};

// A locale made with newlocale, freed with the last copy of the set that reads through it.
using SharedLocale = std::shared_ptr<std::remove_pointer_t<locale_t>>;

// The character at the start of `bytes` as the current locale's mbrtowc reads it.
screen::DecodedChar decode_in_current_locale(std::span<const std::uint8_t> bytes) {
  wchar_t wide = 0;
  mbstate_t state{};
  const std::size_t got =
      mbrtowc(&wide, reinterpret_cast<const char*>(bytes.data()), bytes.size(), &state);
  if (got == static_cast<std::size_t>(-2)) return {screen::DecodedChar::Status::incomplete, 0, 0};
  if (got == static_cast<std::size_t>(-1)) return {screen::DecodedChar::Status::invalid, 0, 1};
  return {screen::DecodedChar::Status::complete, static_cast<char32_t>(wide), got == 0 ? 1 : got};
}

// The bytes of `code_point` as the current locale's wcrtomb writes them.
std::optional<std::string> encode_in_current_locale(char32_t code_point) {
  char bytes[MB_LEN_MAX];
  mbstate_t state{};
  const std::size_t made = wcrtomb(bytes, static_cast<wchar_t>(code_point), &state);
  if (made == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(bytes, made);
}

// The first of the locale names given that is set and not empty; null when none is.
const char* locale_name_in_force(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* name : {lc_all, lc_ctype, lang}) {
    if (name != nullptr && *name != '\0') return name;
  }
  return nullptr;
}

// A set of one byte per character, read byte by byte.
screen::CharacterSet single_byte_set() {
  screen::CharacterSet::ByteTable table;
  for (std::size_t b = 0; b < table.size(); ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const screen::DecodedChar decoded = decode_in_current_locale(std::span(&byte, 1));
    table[b] = decoded.status == screen::DecodedChar::Status::complete ? decoded.code_point
                                                               : screen::CharacterSet::no_character;
  }
  return screen::CharacterSet::single_byte(table);
}

// The set of `locale`, which its conversions keep alive.
screen::CharacterSet character_set_of(const SharedLocale& locale) {
  if (std::strcmp(nl_langinfo_l(CODESET, locale.get()), "UTF-8") == 0) return screen::CharacterSet::utf8();
  const LocaleInUse in_use(locale.get());
  if (MB_CUR_MAX == 1) return single_byte_set();
  return screen::CharacterSet::multibyte(
      [locale](std::span<const std::uint8_t> bytes) {
        const LocaleInUse decoding(locale.get());
        return decode_in_current_locale(bytes);
      },
      [locale](char32_t code_point) {
        const LocaleInUse encoding(locale.get());
        return encode_in_current_locale(code_point);
      });
}

// The set of the locale the environment names. The character set named in the locale's name
// decides at once, and also when that locale is not installed here (the terminal still speaks
// it); other names are looked up.
screen::CharacterSet set_of_named_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  if (locale_name_says_utf8(lc_all, lc_ctype, lang)) return screen::CharacterSet::utf8();
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return screen::CharacterSet::ascii();
  return character_set_of(SharedLocale(locale, freelocale));
}

}  // namespace

screen::CharacterSet character_set_of(locale_t locale) {
  return character_set_of(SharedLocale(locale, [](locale_t) {}));
}

LocaleCharacterSet read_locale_character_set() {
  const char* lc_all = std::getenv("LC_ALL");
  const char* lc_ctype = std::getenv("LC_CTYPE");
  const char* lang = std::getenv("LANG");
  return {set_of_named_locale(lc_all, lc_ctype, lang),
          locale_name_is_c_or_posix(lc_all, lc_ctype, lang)};
}

bool locale_name_says_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = locale_name_in_force(lc_all, lc_ctype, lang);
  if (name == nullptr) return false;
  const char* codeset = std::strchr(name, '.');
  if (codeset == nullptr) return false;
  std::string set(codeset + 1, std::strcspn(codeset + 1, "@"));
  std::erase(set, '-');
  return runtime::equal_ignoring_case(set, "utf8");
}

bool locale_name_is_c_or_posix(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = locale_name_in_force(lc_all, lc_ctype, lang);
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

}  // namespace display
