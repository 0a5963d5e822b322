/*
 * Plays a fixed table of tones in table order through console::tone.
 */
#include "errors/alarm.h"

#include <cstdint>

#include "console/tone.h"

namespace errors {

namespace {

struct Tone {
  uint16_t hz;
  uint8_t ticks;
};

// Ten tones of one tick and one of two: 12 ticks in all.
constexpr Tone kAlarm[] = {
    {2000, 1}, {1000, 1}, {1000, 1}, {1000, 1}, {1000, 1},
    {2000, 1}, {1000, 1}, {1000, 1}, {1000, 1}, {1000, 1},
    {3200, 2},
};

}  // namespace

void sound_alarm(pc::Machine& m) {
  for (const Tone& t : kAlarm) console::tone(m, t.hz, t.ticks);
}

}  // namespace errors
