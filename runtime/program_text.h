// Places in the main module's text and the checkpoints that cover them.
//
// A program states, for each of its steps, the place in its text where that step stands; the
// checkpoint a failure reports follows from the place alone: the checkpoint whose place comes
// last at or before it (0 when none does), whatever ran before or called the step.
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <vector>

namespace runtime {

// A checkpoint number and the place (index in text order) of its first step.
struct Checkpoint {
  int number;
  int place;
};

class ProgramText {
 public:
  // `place_count` places in text order; `table` lists the checkpoints.
  ProgramText(int place_count, std::span<const Checkpoint> table);

  // The checkpoint a failure at `place` reports.
  int checkpoint_of(int place) const { return checkpoints_.at(place); }

 private:
  std::vector<int> checkpoints_;
};

// The place of the step running now. Subroutines enter their own place with a Scope, which
// gives the caller's place back when the subroutine returns, and keeps the subroutine's place
// when an error unwinds through it, so the error reports where it arose.
class Location {
 public:
  int current() const { return current_; }
  void set(int place) { current_ = place; }

  class Scope {
   public:
    Scope(Location& location, int place);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Location& location_;
    int caller_;
    int exceptions_;
  };

 private:
  int current_ = 0;
};

}  // namespace runtime
