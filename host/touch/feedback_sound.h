// The driver's click on the speaker, as the feedback sound setting asks:
// 1 silence, 2 touch on only, 3 lift off only, 4 both.
#pragma once

#include <cstdint>

#include "host/pc/machine/speaker.h"

namespace host::touch {

enum class FeedbackMoment { TouchOn, LiftOff };

bool feedback_sounds(uint8_t feedback_mode, FeedbackMoment moment);

// A short high tick for the touch and a lower one for the lift, so that the
// two can be told apart by ear.
ToneEvent feedback_tone(FeedbackMoment moment, uint64_t now_ns);

inline constexpr uint16_t kTouchOnDivisor = 1193;   // about 1000 Hz
inline constexpr uint16_t kLiftOffDivisor = 1989;   // about 600 Hz
inline constexpr uint64_t kFeedbackToneNs = 30'000'000;

}  // namespace host::touch
