// Feeds arbitrary bytes to parse_number, and its finite results to store_single and
// number_text: nothing may crash, hang or read past the text. Where the short road for plain
// shapes takes the text, the full rules must give the same value.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "numtext/decimal_number.h"
#include "numtext/number_text.h"
#include "numtext/parse_number.h"
#include "numtext/plain_number.h"
#include "numtext/store_single.h"
#include "runtime/error.h"

namespace {

// A short road's value `plain` for `number` must be the full rules' value of it.
void compare_with_full_rules(std::string_view number, double plain) {
  double full = 0;
  try {
    full = numtext::decimal_number(number);
  } catch (const runtime::RuntimeError&) {
    __builtin_trap();  // the short road gave a value where the full rules raise an error
  }
  if (std::bit_cast<std::uint64_t>(full) != std::bit_cast<std::uint64_t>(plain)) {
    __builtin_trap();
  }
}

// Each short road's reading of `text` beside the full rules' reading of the number, its leading
// blanks, tabs and line feeds skipped as parse_number does.
void compare_roads(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return;
  const std::string_view number = text.substr(start);
  for (const std::optional<double> value :
       {numtext::plain_number(number), numtext::short_whole_number(text)}) {
    if (value) compare_with_full_rules(number, *value);
  }
}

}  // namespace

// One input: copied into a heap block of exactly its size, so that any read past the end of
// the text is caught by the address sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = std::make_unique<char[]>(size);
  if (size != 0) std::memcpy(text.get(), data, size);
  const std::string_view view(text.get(), size);
  compare_roads(view);
  try {
    const double value = numtext::parse_number(view);
    const float single = numtext::store_single(value);
    const numtext::NumberText shown = numtext::number_text(single);
    if (shown.view().size() < 2) __builtin_trap();
  } catch (const runtime::RuntimeError& e) {
    if (e.code() != runtime::overflow && e.code() != runtime::type_mismatch) __builtin_trap();
  }
  return 0;
}
