/*
 * Types one key a call, and none while keys are pending: the first list once, then the cycle
 * repeatedly.
 */
#include "host/ui/leave_keys.h"

namespace host {

void LeaveSequence::step(InputSink& input) {
  if (input.keys_pending()) return;
  const size_t first = keys_.first.size();
  if (next_ < first) {
    input.key(keys_.first[next_++]);
  } else if (!keys_.cycle.empty()) {
    input.key(keys_.cycle[(next_++ - first) % keys_.cycle.size()]);
  }
  input.activity();
}

}  // namespace host
