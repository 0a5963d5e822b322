// A tone of a frequency for a number of BIOS clock ticks (about 55 ms each)
// on the PC speaker, through timer channel 2 and port 61h.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace console {

// Starts on a clock tick and stops on a later one, so that every tone lasts
// its whole ticks and tones played one after another are heard apart (the
// wait for the first tick is silent). Frequencies outside what the timer can
// make (19 Hz to its input clock) are held at those limits; 0 ticks plays
// nothing. Port 61h is put back as it was found.
void tone(pc::Machine& m, uint32_t hz, uint32_t ticks);

}  // namespace console
