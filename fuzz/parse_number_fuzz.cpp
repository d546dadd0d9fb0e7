// Feeds arbitrary bytes to parse_number, and its finite results to store_single and
// number_text: nothing may crash, hang or read past the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "numtext/number_text.h"
#include "numtext/parse_number.h"
#include "numtext/store_single.h"
#include "runtime/error.h"

// One input: copied into a heap block of exactly its size, so that any read past the end of
// the text is caught by the address sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = std::make_unique<char[]>(size);
  if (size != 0) std::memcpy(text.get(), data, size);
  try {
    const double value = numtext::parse_number(std::string_view(text.get(), size));
    const float single = numtext::store_single(value);
    const numtext::NumberText shown = numtext::number_text(single);
    if (shown.view().size() < 2) __builtin_trap();
  } catch (const runtime::RuntimeError& e) {
    if (e.code() != runtime::overflow && e.code() != runtime::type_mismatch) __builtin_trap();
  }
  return 0;
}
