// The alarm the error handler sounds before it asks the user.
#pragma once

#include "pc/machine.h"

namespace errors {

// High and low tones of one clock tick each, 2000 Hz then four of 1000 Hz,
// twice, and a 3200 Hz tone of two ticks to end.
void sound_alarm(pc::Machine& m);

}  // namespace errors
