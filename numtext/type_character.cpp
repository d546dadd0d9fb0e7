#include "numtext/type_character.h"

#include "runtime/error.h"

namespace numtext {
namespace {

// A type character and the integers it admits; # and ! admit every number.
struct TypeCharacter {
  char character;
  bool integer_only;
  double lowest;
  double highest;
};

constexpr TypeCharacter type_characters[] = {
    {'#', false, 0, 0},
    {'!', false, 0, 0},
    {'%', true, -32768.0, 32767.0},
    {'&', true, -2147483648.0, 2147483647.0},
};

}  // namespace

// Looks the next character up among the type characters and checks the number against it.
void check_type_character(std::string_view rest, const NumberShape& number) {
  if (rest.empty()) return;
  for (const TypeCharacter& type : type_characters) {
    if (type.character != rest.front()) continue;
    if (type.integer_only &&
        (!number.has_digit || !number.is_integral || number.value < type.lowest ||
         number.value > type.highest)) {
      runtime::raise_error(runtime::type_mismatch);
    }
    return;
  }
}

}  // namespace numtext
