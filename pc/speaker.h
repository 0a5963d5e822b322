// The PC speaker: timer channel 2 makes the square wave, port 61h lets it
// through to the speaker.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace pc {

inline constexpr uint32_t kTimerInputHz = 1193182;  // what the timer counts down from, per second
inline constexpr uint16_t kSpeakerPort = 0x61;

// Tunes channel 2 to `divisor` (a square wave of kTimerInputHz / divisor)
// and opens the speaker to it; it sounds until port 61h is put back.
void speaker_on(Machine& m, uint16_t divisor);

}  // namespace pc
