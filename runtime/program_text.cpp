// The checkpoint of every place, and the place register with its subroutine scopes.
#include "runtime/program_text.h"

#include <algorithm>

namespace runtime {

ProgramText::ProgramText(int place_count, std::span<const Checkpoint> table)
    : checkpoints_(static_cast<std::size_t>(place_count), 0) {
  for (int place = 0; place < place_count; ++place) {
    int best_place = -1;
    for (const Checkpoint& c : table) {
      // The last checkpoint place at or before this one; on a shared place, the greater number.
      if (c.place <= place && (c.place > best_place ||
                               (c.place == best_place && c.number > checkpoints_[place]))) {
        best_place = c.place;
        checkpoints_[place] = c.number;
      }
    }
  }
}

Location::Scope::Scope(Location& location, int place)
    : location_(location), caller_(location.current()), exceptions_(std::uncaught_exceptions()) {
  location_.set(place);
}

Location::Scope::~Scope() {
  if (std::uncaught_exceptions() == exceptions_) location_.set(caller_);
}

}  // namespace runtime
