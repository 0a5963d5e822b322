// The end of a DOS program that has met a fault of its own (a broken
// invariant of the language runtime): a line on the standard error output
// and exit status 255, which no normal end of the programs uses.
#pragma once

namespace dos {

inline constexpr unsigned char kFatalStatus = 255;

[[noreturn]] void fatal_stop(const char* why);

}  // namespace dos
