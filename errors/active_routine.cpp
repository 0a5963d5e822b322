/*
 * Holds the chain's head, null until a guard links a frame.
 */
#include "errors/active_routine.h"

namespace errors {

RoutineFrame*& innermost_routine() {
  static RoutineFrame* innermost = nullptr;
  return innermost;
}

}  // namespace errors
