#include "console/tone.h"

#include <algorithm>

#include "console/key_input.h"
#include "pc/speaker.h"

namespace console {

namespace {

// Waits until the BIOS tick count has moved on from `from`; the new count.
uint32_t next_tick(pc::Machine& m, uint32_t from) {
  uint32_t now = bios_ticks(m);
  while (now == from) now = bios_ticks(m);
  return now;
}

}  // namespace

void tone(pc::Machine& m, uint32_t hz, uint32_t ticks) {
  if (ticks == 0) return;
  const uint32_t divisor = std::clamp<uint32_t>(pc::kTimerInputHz / std::max<uint32_t>(hz, 1), 1, 0xFFFF);
  uint32_t tick = next_tick(m, bios_ticks(m));

  const uint8_t found = m.in8(pc::kSpeakerPort);
  pc::speaker_on(m, static_cast<uint16_t>(divisor));
  for (uint32_t i = 0; i < ticks; ++i) tick = next_tick(m, tick);
  m.out8(pc::kSpeakerPort, found);
}

}  // namespace console
