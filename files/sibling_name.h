// The name of a file that lies beside another.
#pragma once

#include <string>
#include <string_view>

namespace files {

// `sibling` in the directory of the typed name `name`, in typed-name form: the drive and the
// directory part of `name` kept as typed ("sub\wq.gs" and "scoretmp" give "sub\scoretmp").
std::string sibling_name(std::string_view name, std::string_view sibling);

}  // namespace files
