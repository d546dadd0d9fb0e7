// Feeds arbitrary bytes to parse_number, and its finite results to store_single and
// number_text: nothing may crash, hang or read past the text, and every reading must be the
// exact reference's, the value to the bit or the same error. Where a fast path (for plain shapes
// or a score file's whole numbers) takes the text, it must give the reference's value too.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "numtext/detail/whole_number.h"
#include "numtext/number_text.h"
#include "numtext/parse_number.h"
#include "numtext/plain_number.h"
#include "numtext/store_single.h"
#include "runtime/error.h"
#include "support/reference_number.h"

namespace {

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Each fast path's reading of `text`, where it gives one, beside the reference's: the paths
// give a value only where the rules give no error.
void compare_fast_paths(std::string_view text, const reference::Reading& expected) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return;
  for (const std::optional<double> value :
       {numtext::plain_number(text.substr(start)), numtext::detail::whole_number(text)}) {
    if (value && (expected.error != 0 || !same_bits(*value, expected.value))) __builtin_trap();
  }
}

}  // namespace

// One input: copied into a heap block of exactly its size, so that any read past the end of
// the text is caught by the address sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = std::make_unique<char[]>(size);
  if (size != 0) std::memcpy(text.get(), data, size);
  const std::string_view view(text.get(), size);
  const reference::Reading expected = reference::read_number(view);
  compare_fast_paths(view, expected);
  double value = 0;
  try {
    value = numtext::parse_number(view);
  } catch (const runtime::RuntimeError& e) {
    if (e.code() != expected.error) __builtin_trap();
    return 0;
  }
  if (expected.error != 0 || !same_bits(value, expected.value)) __builtin_trap();
  try {
    const numtext::NumberText shown = numtext::number_text(numtext::store_single(value));
    if (shown.view().size() < 2) __builtin_trap();
  } catch (const runtime::RuntimeError& e) {
    if (e.code() != runtime::overflow) __builtin_trap();
  }
  return 0;
}
