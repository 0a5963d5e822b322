/*
 * Plays fixed lists of timer divisors by retuning a speaker that stays on from the first tone to
 * the last. A smaller divisor gives a higher pitch: 1193182 / 1000 is about 1193 Hz, and 200 gives
 * about 5966 Hz.
 */
#include "device/tones.h"

#include <array>

#include "pc/speaker.h"

namespace {

using pc::kSpeakerPort;

constexpr std::array<uint16_t, 9> kErrorDivisors{1000, 600, 200, 1000, 600, 200, 1000, 600, 200};
constexpr std::array<uint16_t, 7> kKeyDivisors{301, 677, 1521, 3416, 7239, 16251, 36488};
constexpr std::array<uint16_t, 9> kPointDivisors{1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 1000};
constexpr std::array<uint16_t, 9> kBreakDivisors{1850, 2150, 2450, 1850, 2150, 2450, 1850, 2150, 2450};

// Starts (or retunes) the tone and holds it; the speaker is left sounding.
void tone_step(pc::Machine& m, uint16_t divisor, uint16_t outer, uint16_t inner) {
  pc::speaker_on(m, divisor);
  for (uint16_t i = 0; i < outer; ++i) m.spin(inner);
}

}  // namespace

void play_tones(pc::Machine& m, const TonePattern& pattern) {
  // Read before the first tone switches the speaker on; writing it back also ends the last tone if
  // the speaker was off before.
  const uint8_t found = m.in8(kSpeakerPort);
  for (uint16_t divisor : pattern.divisors) tone_step(m, divisor, pattern.outer, pattern.inner);
  m.out8(kSpeakerPort, found);
}

namespace device {

void BEEP_ERROR(pc::Machine& m) { play_tones(m, {kErrorDivisors, 3, 55000}); }

void BEEP_KEY(pc::Machine& m) { play_tones(m, {kKeyDivisors, 1, 65535}); }

void BEEP_POINT(pc::Machine& m) { play_tones(m, {kPointDivisors, 2, 16380}); }

void BEEP_BREAK(pc::Machine& m) { play_tones(m, {kBreakDivisors, 2, 65535}); }

}  // namespace device
