// How a program is left from outside, by the keys its user leaves it with:
// a closed window or a signal types them, one whenever the program has
// taken the one before, so the program goes its own way out and saves
// what it saves on it. `first` is typed once, then `cycle` over and over
// until the program has ended.
#pragma once

#include <cstddef>
#include <vector>

#include "host/pc/bios/key_codes.h"
#include "host/ui/frontend_view.h"

namespace host {

struct LeaveKeys {
  std::vector<BiosKey> first;
  std::vector<BiosKey> cycle;
};

class LeaveSequence {
 public:
  explicit LeaveSequence(LeaveKeys keys) : keys_(std::move(keys)) {}
  // From the first key again.
  void restart() { next_ = 0; }
  // Types the next key, unless the program has not taken the last one yet.
  void step(InputSink& input);

 private:
  LeaveKeys keys_;
  size_t next_ = 0;
};

}  // namespace host
