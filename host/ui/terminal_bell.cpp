/*
 * Limits tones by the last accepted one: at 0, 150 and 200 ms, only 150 is refused.
 */
#include "host/ui/terminal_bell.h"

namespace host {

bool TerminalBell::tone(Clock::time_point now) {
  if (last_ring_ && now - *last_ring_ < kMinInterval) return false;
  last_ring_ = now;
  return true;
}

}  // namespace host
