// The header as a listing shows it.
#include "app/listing_lines.h"

#include "runtime/error.h"

namespace app {
namespace {

constexpr std::size_t header_cut = 4;  // the extension ".gs" and the closing ")"

}  // namespace

void shorten_header(std::string& header) {
  if (header.size() < header_cut) runtime::raise_error(runtime::illegal_function_call);
  header.resize(header.size() - header_cut);
  header += ')';
}

}  // namespace app
