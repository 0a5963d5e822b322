// The emulated PC's virtual time as the loops that run it see it: where it
// stands, when the next timer tick is due, and a way to move it on. A
// session loop that paces a run against wall time, or skips the time a
// script waits, needs nothing else of the PC for that.
#pragma once

#include <cstdint>

namespace host {

class RunClock {
 public:
  virtual ~RunClock() = default;
  virtual uint64_t now_ns() const = 0;
  // The BIOS timer's next tick (about 18.2 a second).
  virtual uint64_t next_tick_ns() const = 0;
  // Moves virtual time on by `ns`, with what time brings: the timer's ticks
  // and the runner's on_tick at each.
  virtual void charge(uint64_t ns) = 0;
};

}  // namespace host
