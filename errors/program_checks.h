// The checks the program's own arithmetic and tables go through: a division
// whose divisor is 0 and an index outside its list are raised as errors
// instead of going on with whatever the machine would make of them. The
// checks are inline and only a failure leaves the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/active_routine.h"
#include "state/context.h"

namespace errors {

// Raise the errors; see below.
int16_t divided_by_zero(panel::Context& c, Caller caller);
[[noreturn]] void index_outside_list(panel::Context& c, int32_t index, std::size_t size, std::string_view list,
                                     Caller caller);

// `dividend` / `divisor`, truncated toward zero. A divisor of 0 raises the
// division-by-zero error, and its result is the handler's (0 under DEFERROR,
// without a word).
inline int32_t divide(panel::Context& c, int32_t dividend, int32_t divisor, Caller caller = Caller::here()) {
  if (divisor == 0) [[unlikely]]
    return divided_by_zero(c, caller);
  // The one quotient that does not fit, INT32_MIN / -1, wraps as the
  // machine's own division would have it.
  if (divisor == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(dividend));
  return dividend / divisor;
}

// `index` when it is one of the `size` entries of the list named `list`
// (from 0). Any other raises the index error, which nothing can be put in
// the place of: the handler offers only Quit, and this does not return.
inline std::size_t checked_index(panel::Context& c, int32_t index, std::size_t size, std::string_view list,
                                 Caller caller = Caller::here()) {
  if (index >= 0 && static_cast<std::size_t>(index) < size) [[likely]]
    return static_cast<std::size_t>(index);
  index_outside_list(c, index, size, list, caller);
}

}  // namespace errors
