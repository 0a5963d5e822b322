/*
 * Tones wait as segments in a queue: start() appends them, end() fixes the length of an open one,
 * and render() plays from the front, dropping each segment once its samples run out. Virtual time
 * sets lengths and gaps, while the host clock only measures latency. One mutex guards all of this
 * state, as the audio callback shares it with the callers.
 */
#include "host/ui/tone_synth.h"

#include <algorithm>

namespace host {

ToneSynth::ToneSynth(int sample_rate) : rate_(sample_rate > 0 ? sample_rate : 48000) {}

// Rounds to the nearest sample: at 48000 Hz, 1.5 s is 48000 + 24000 = 72000.
int64_t ToneSynth::samples_of(uint64_t ns) const {
  // Whole seconds and the rest apart, so that no product overflows.
  constexpr uint64_t kNsPerSecond = 1000000000;
  const auto rate = static_cast<uint64_t>(rate_);
  return static_cast<int64_t>(ns / kNsPerSecond * rate + (ns % kNsPerSecond * rate + kNsPerSecond / 2) / kNsPerSecond);
}

void ToneSynth::start(double hz, uint64_t length_ns, uint64_t start_ns) {
  const std::lock_guard lock(mutex_);
  // A tone still open when the next begins ends there (the speaker reports
  // ends first, so this is only a safety net).
  for (Segment& s : segments_)
    if (s.remaining < 0) s.remaining = 0;
  // With nothing left to play the audio has caught up, and a gap added now would only delay the
  // tone.
  const bool queued = std::any_of(segments_.begin(), segments_.end(), [](const Segment& s) { return s.remaining != 0; });
  if (queued && tone_end_ns_ && start_ns > *tone_end_ns_ && start_ns - *tone_end_ns_ <= kLongestGap)
    segments_.push_back(Segment{0, samples_of(start_ns - *tone_end_ns_), 0, Clock::now()});
  segments_.push_back(Segment{hz, length_ns > 0 ? samples_of(length_ns) : -1, 0, Clock::now()});
  tone_start_ns_ = start_ns;
  tone_end_ns_.reset();
  if (length_ns > 0) tone_end_ns_ = start_ns + length_ns;
}

void ToneSynth::end(uint64_t length_ns) {
  const std::lock_guard lock(mutex_);
  // Samples already played count towards the length: 100 ms at 48000 Hz is 4800, so after 1000
  // played 3800 remain, and a tone already past its length stops at once.
  for (Segment& s : segments_)
    if (s.remaining < 0) s.remaining = std::max<int64_t>(0, samples_of(length_ns) - s.played);
  if (!tone_end_ns_) tone_end_ns_ = tone_start_ns_ + length_ns;
}

void ToneSynth::silence() {
  const std::lock_guard lock(mutex_);
  segments_.clear();
}

void ToneSynth::render(std::span<int16_t> out) {
  const std::lock_guard lock(mutex_);
  size_t i = 0;
  while (i < out.size()) {
    while (!segments_.empty() && segments_.front().remaining == 0) segments_.pop_front();
    if (segments_.empty()) break;
    Segment& s = segments_.front();
    if (s.played == 0 && s.hz > 0) latency_ = Clock::now() - s.queued;
    // An open tone fills the rest of the buffer and keeps its -1.
    const size_t n = s.remaining < 0 ? out.size() - i : std::min<size_t>(out.size() - i, static_cast<size_t>(s.remaining));
    // Above what the sample rate can carry the speaker is heard as silence.
    const bool audible = s.hz > 0 && s.hz < rate_ / 2.0;
    const double step = s.hz / rate_;
    // The phase carries over between segments and calls, so the wave does not restart at a
    // buffer's edge. 1000 Hz at 48000 gives 24 samples high, then 24 low.
    for (size_t k = 0; k < n; ++k) {
      out[i + k] = audible ? (phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude)) : int16_t{0};
      phase_ += step;
      if (phase_ >= 1.0) phase_ -= 1.0;
    }
    i += n;
    s.played += static_cast<int64_t>(n);
    if (s.remaining > 0) s.remaining -= static_cast<int64_t>(n);
  }
  // The callback's buffer must be filled whole, so what no tone covers is zeroed.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), int16_t{0});
}

bool ToneSynth::busy() const {
  const std::lock_guard lock(mutex_);
  for (const Segment& s : segments_)
    if (s.remaining != 0) return true;
  return false;
}

std::optional<ToneSynth::Clock::duration> ToneSynth::last_start_latency() const {
  const std::lock_guard lock(mutex_);
  return latency_;
}

}  // namespace host
