// Virtual time of the emulated PC, in nanoseconds since power-on. It moves
// only when the PC charges for work or a runner moves it on, so headless runs
// are deterministic; interactive runs keep it at wall time.
#pragma once

#include <cstdint>

namespace host {

class VirtualClock {
 public:
  // BIOS timer tick: 65536 periods of the 1.193182 MHz timer input.
  static constexpr uint64_t kTickNs = 54925493;

  uint64_t now_ns() const { return now_ns_; }
  // Ticks since power-on, as the BIOS counts them.
  uint32_t ticks() const { return static_cast<uint32_t>(now_ns_ / kTickNs); }
  uint64_t next_tick_ns() const { return next_tick_ns_; }

  // Moves time on; never backwards. Returns true when a tick boundary was
  // crossed. Every service call lands here, so the common case is an add
  // and a compare; the division happens once a tick.
  bool advance(uint64_t ns) {
    now_ns_ += ns;
    if (now_ns_ < next_tick_ns_) return false;
    next_tick_ns_ = (now_ns_ / kTickNs + 1) * kTickNs;
    return true;
  }
  bool advance_to(uint64_t ns) { return ns > now_ns_ ? advance(ns - now_ns_) : false; }

 private:
  uint64_t now_ns_ = 0;
  uint64_t next_tick_ns_ = kTickNs;
};

}  // namespace host
