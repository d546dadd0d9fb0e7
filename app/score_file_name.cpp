// The cut to 8 characters and the extension.
#include "app/score_file_name.h"

namespace app {

void cut_to_name_length(std::string& answer) {
  if (answer.size() > name_length) answer.resize(name_length);
}

void append_extension(std::string& name) { name += score_extension; }

}  // namespace app
