// The terminal bell stands in for the PC speaker: a tone rings it, but
// no more often than a bell can still be told apart.
#pragma once

#include <chrono>
#include <optional>

namespace host {

class TerminalBell {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kMinInterval{200};

  // A tone started at `now`: true when the bell should ring for it.
  bool tone(Clock::time_point now);

 private:
  std::optional<Clock::time_point> last_ring_;
};

}  // namespace host
