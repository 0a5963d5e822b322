#include "pc/speaker.h"

namespace pc {

namespace {

constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kTimerChannel2 = 0x42;
// Channel 2, low byte then high byte, mode 3 (square wave), binary counting.
constexpr uint8_t kChannel2SquareWave = 0xB6;
// Port 61h: bit 0 gates channel 2, bit 1 connects it to the speaker.
constexpr uint8_t kGateAndData = 0x03;

}  // namespace

void speaker_on(Machine& m, uint16_t divisor) {
  m.out8(kTimerControl, kChannel2SquareWave);
  m.out8(kTimerChannel2, static_cast<uint8_t>(divisor));
  m.out8(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  m.out8(kSpeakerPort, static_cast<uint8_t>(m.in8(kSpeakerPort) | kGateAndData));
}

}  // namespace pc
