/*
 * Decides from the feedback mode whether a touch or a lift sounds, and separately builds the tone
 * without looking at the mode.
 */
#include "host/touch/feedback_sound.h"

#include "driver/block_layout.h"

namespace host::touch {

bool feedback_sounds(uint8_t mode, FeedbackMoment moment) {
  if (moment == FeedbackMoment::TouchOn) return mode == driver::kTouchOnOnly || mode == driver::kTouchOnAndLiftOff;
  return mode == driver::kLiftOffOnly || mode == driver::kTouchOnAndLiftOff;
}

ToneEvent feedback_tone(FeedbackMoment moment, uint64_t now_ns) {
  ToneEvent tone;
  tone.divisor = moment == FeedbackMoment::TouchOn ? kTouchOnDivisor : kLiftOffDivisor;
  // The timer's input clock over the divisor: 1193182 / 1193 is about 1000 Hz.
  tone.hz = 1193182.0 / tone.divisor;
  tone.start_ns = now_ns;
  tone.duration_ns = kFeedbackToneNs;
  return tone;
}

}  // namespace host::touch
