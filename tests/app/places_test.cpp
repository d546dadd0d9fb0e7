// The checkpoint each step of the program reports follows from its place in the program's text.
#include <gtest/gtest.h>

#include "app/places.h"
#include "runtime/program_text.h"

namespace app {
namespace {

TEST(Places, CheckpointOfEveryStep) {
  const runtime::ProgramText text(place_count, CheckpointTable);
  struct Case {
    Place place;
    int checkpoint;
  };
  static const Case cases[] = {
      {Place::entry, 0}, {Place::wait_for_key, 0}, {Place::file_prompt, 0},
      {Place::directory_listing, 0}, {Place::quitting, 0}, {Place::append_extension, 0},
      {Place::existence_check, 50}, {Place::score_prompt, 50}, {Place::score_conversion, 50},
      {Place::merge_read, 60}, {Place::merge_write, 60}, {Place::merge_replace, 60},
      {Place::list_scores, 60}, {Place::end_of_cycle, 60}, {Place::error_trap, 60},
      {Place::show_help, 60},
  };

  for (const Case& c : cases)
    EXPECT_EQ(text.checkpoint_of(index_of(c.place)), c.checkpoint) << index_of(c.place);
}

}  // namespace
}  // namespace app
