// The lines a listing shows of a score file: the header shortened, the separator as read, and
// the entries numbered from 1, "n :line". The screen's listing pages them; the --list command
// prints them all, and --best shows the header the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/entry_number.h"
#include "app/line_table.h"

namespace app {

// What stands between an entry's number and its line.
inline constexpr std::string_view entry_colon = ":";

// The header without the file's extension: its first (length - 4) characters and ")". Raises 5
// for a header of fewer than 4 characters.
void shorten_header(std::string& header);

// Calls entry(i, number, line) for each entry i from 3 to the last but one of `table`, in order:
// `number` is i - 2 as print_number writes it. The last line of the file, the closing one, is
// never an entry.
template <typename Entry>
void for_each_entry(const LineTable& table, Entry&& entry) {
  EntryNumber number;
  LineTable::Cursor entries = table.entries_from(3);
  const std::size_t line_count = table.size();
  for (std::size_t i = 3; i + 1 <= line_count; ++i, number.advance()) {
    entry(i, number.text(), entries.next());
  }
}

}  // namespace app
