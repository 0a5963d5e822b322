#include "console/tone.h"

#include <algorithm>

#include "console/key_input.h"

namespace console {

namespace {

constexpr uint32_t kTimerInputHz = 1193182;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kTimerChannel2 = 0x42;
constexpr uint16_t kSpeakerPort = 0x61;
constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3, binary
constexpr uint8_t kGateAndData = 0x03;

// Waits until the BIOS tick count has moved on from `from`; the new count.
uint32_t next_tick(pc::Machine& m, uint32_t from) {
  uint32_t now = bios_ticks(m);
  while (now == from) now = bios_ticks(m);
  return now;
}

}  // namespace

void tone(pc::Machine& m, uint32_t hz, uint32_t ticks) {
  if (ticks == 0) return;
  const uint32_t divisor = std::clamp<uint32_t>(kTimerInputHz / std::max<uint32_t>(hz, 1), 1, 0xFFFF);
  uint32_t tick = next_tick(m, bios_ticks(m));

  const uint8_t found = m.in8(kSpeakerPort);
  m.out8(kTimerControl, kChannel2SquareWave);
  m.out8(kTimerChannel2, static_cast<uint8_t>(divisor));
  m.out8(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  m.out8(kSpeakerPort, static_cast<uint8_t>(found | kGateAndData));
  for (uint32_t i = 0; i < ticks; ++i) tick = next_tick(m, tick);
  m.out8(kSpeakerPort, found);
}

}  // namespace console
