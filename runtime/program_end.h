// The ways out of the program that unwind every level of it.
#pragma once

namespace runtime {

// An orderly end: end_program, or the end of redirected standard input at poll_key.
struct EndProgram {};

// The break key at input_line; "*Break*" already stands after the typed text.
struct BreakEnd {};

}  // namespace runtime
