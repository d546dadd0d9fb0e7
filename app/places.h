// The places of the main module's text, in text order, and the checkpoints among them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/program_text.h"

namespace app {

inline constexpr std::string_view module_name = "ZEDIVE2";
inline constexpr std::uint16_t module_segment = 0x1000;

// Every step of the program stands at one of these places; the order is the order of the text.
enum class Place : int {
  entry,             // arming the trap, calling show_help
  wait_for_key,      // the key routine, wherever it is called from
  file_prompt,       // main loop: the file prompt and the cut to 8 characters
  directory_listing, // main loop: the score files listed by the command interpreter
  quitting,          // main loop: Q ends the program
  append_extension,  // main loop: ".gs" appended
  existence_check,   // checkpoint 50: the score file opened for reading
  score_prompt,      // the score prompt and its test for an empty answer
  score_conversion,  // the typed score into new_score
  merge_read,        // checkpoint 60: the score file read for the merge
  merge_write,       // "scoretmp" written with the new score merged in
  merge_replace,     // "scoretmp" put in the score file's place
  list_scores,
  end_of_cycle,
  error_trap,
  show_help,
  count_
};

// A place's index in text order, as the program text counts places.
constexpr int index_of(Place place) { return static_cast<int>(place); }

inline constexpr int place_count = index_of(Place::count_);

// The checkpoint of the existence check, where the handler offers the missing-file dialog.
inline constexpr int existence_checkpoint = 50;
// The checkpoint of the merge and everything after it.
inline constexpr int merge_checkpoint = 60;

inline constexpr std::array<runtime::Checkpoint, 2> checkpoint_table{
    runtime::Checkpoint{existence_checkpoint, index_of(Place::existence_check)},
    runtime::Checkpoint{merge_checkpoint, index_of(Place::merge_read)},
};

// The address of a place within the module, for the fatal report.
constexpr std::uint16_t place_address(int place) {
  return static_cast<std::uint16_t>(0x0010 * (place + 1));
}

}  // namespace app
