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
      {entry, 0},          {wait_for_key, 0},     {file_prompt, 0},   {directory_listing, 0},
      {quitting, 0},       {append_extension, 0}, {existence_check, 50}, {score_prompt, 50},
      {score_conversion, 50}, {merge_read, 60},   {merge_write, 60},  {merge_replace, 60},
      {list_scores, 60},   {end_of_cycle, 60},    {error_trap, 60},   {show_help, 60},
  };
  for (const Case& c : cases) EXPECT_EQ(text.checkpoint_of(c.place), c.checkpoint) << c.place;
}

}  // namespace
}  // namespace app
