// The routines that were running when an error arose, as the fatal path
// prints them: from the routine the error arose in out to the main routine,
// each with the line it was executing.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/fixed_text.h"
#include "state/active_routine.h"

namespace errors {

using ChainLine = console::FixedText<64>;

// "Called from NAME [LINE]", the name without its trailing blanks.
ChainLine called_from(std::string_view name, uint16_t line);

// Calls `each(name, line)` for every routine on the chain, innermost first.
// The innermost one is executing `raised_at`, the line the error was raised
// from; each one further out is executing the line it called the one inside
// it from.
template <typename Each>
void for_each_active_routine(Caller raised_at, Each each) {
  uint16_t line = raised_at.line;
  for (const RoutineFrame* r = innermost_routine(); r != nullptr; r = r->outer) {
    each(std::string_view(r->name), line);
    line = r->called_at;
  }
}

}  // namespace errors
