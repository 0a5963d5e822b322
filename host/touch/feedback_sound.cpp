#include "host/touch/feedback_sound.h"

#include "host/touch/setting_block.h"

namespace host::touch {

bool feedback_sounds(uint8_t mode, FeedbackMoment moment) {
  if (moment == FeedbackMoment::TouchOn) return mode == kTouchOnOnly || mode == kTouchOnAndLiftOff;
  return mode == kLiftOffOnly || mode == kTouchOnAndLiftOff;
}

ToneEvent feedback_tone(FeedbackMoment moment, uint64_t now_ns) {
  ToneEvent tone;
  tone.divisor = moment == FeedbackMoment::TouchOn ? kTouchOnDivisor : kLiftOffDivisor;
  tone.hz = 1193182.0 / tone.divisor;
  tone.start_ns = now_ns;
  tone.duration_ns = kFeedbackToneNs;
  return tone;
}

}  // namespace host::touch
