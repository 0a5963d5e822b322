// The PC speaker as samples: each tone a square wave at its frequency for
// as many samples as it lasted in virtual time. A tone whose end is not
// known yet sounds on until it is; one whose end came before it was heard
// still gets its full length, so lengths are exact however the host's
// audio lags. Thread-safe: tones arrive from the program, samples leave
// from the audio callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>

namespace host {

class ToneSynth {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int16_t kAmplitude = 8000;
  static constexpr uint64_t kLongestGap = 1'000'000'000;

  explicit ToneSynth(int sample_rate);

  // A tone starts at `start_ns` of virtual time; `length_ns` 0: until end()
  // is called. A tone that follows one still to be heard keeps the silence
  // between them as it was in virtual time (up to kLongestGap), so a pattern
  // sounds the same however far the program ran ahead of the audio.
  void start(double hz, uint64_t length_ns, uint64_t start_ns = 0);
  // The open tone ends after `length_ns` in all.
  void end(uint64_t length_ns);
  // Nothing more is heard, queued tones included.
  void silence();

  void render(std::span<int16_t> out);
  // Tones still to be heard.
  bool busy() const;

  // From a tone's start to the callback taking its first sample, the last
  // time one started; add the device's buffer for what the ear hears.
  std::optional<Clock::duration> last_start_latency() const;

 private:
  struct Segment {
    double hz = 0;
    int64_t remaining = -1;  // samples still to play; -1: open
    int64_t played = 0;
    Clock::time_point queued{};
  };
  int64_t samples_of(uint64_t ns) const;

  const int rate_;
  mutable std::mutex mutex_;
  std::deque<Segment> segments_;
  double phase_ = 0;
  uint64_t tone_start_ns_ = 0;          // of the last tone started
  std::optional<uint64_t> tone_end_ns_;  // and its end, once known
  std::optional<Clock::duration> latency_;
};

}  // namespace host
