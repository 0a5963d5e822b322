// The PC speaker: timer channel 2 (ports 42h, 43h) and the gate and data bits
// of port 61h. A tone is heard while both bits are set; each stretch of one
// frequency becomes a ToneEvent in virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace host {

class VirtualClock;

struct ToneEvent {
  double hz = 0;           // 1193182 / divisor
  uint16_t divisor = 0;
  uint64_t start_ns = 0;   // virtual time
  uint64_t duration_ns = 0;
};

class Speaker {
 public:
  explicit Speaker(const VirtualClock& clock);

  void out_pit_control(uint8_t value);  // port 43h
  void out_pit_channel2(uint8_t value); // port 42h
  uint8_t in_pit_channel2();
  void out_port61(uint8_t value);
  uint8_t in_port61() const;

  // Tones that have ended, oldest first (a tone still sounding is not here yet).
  const std::vector<ToneEvent>& events() const { return events_; }
  void clear_events() { events_.clear(); }
  bool sounding() const;
  // Called as each tone starts (frequency known, length not yet) and ends.
  void set_listener(std::function<void(const ToneEvent&, bool started)> listener) { listener_ = std::move(listener); }
  // A tone of known length made without the timer ports (the resident
  // driver's touch click): kept as an event and passed to the listener as
  // started and as ended at once; its length is in the event.
  void record_tone(const ToneEvent& tone) {
    if (listener_) listener_(tone, true);
    events_.push_back(tone);
    if (listener_) listener_(tone, false);
  }

 private:
  void update();
  const VirtualClock& clock_;
  std::vector<ToneEvent> events_;
  std::function<void(const ToneEvent&, bool)> listener_;
  uint8_t port61_ = 0;
  uint8_t control_ = 0;
  uint16_t divisor_ = 0;
  uint16_t latch_ = 0;
  bool low_byte_next_ = true;
  uint8_t pending_low_ = 0;
  bool loaded_ = false;  // a count has been loaded since power-on
  bool on_ = false;
  ToneEvent current_{};
};

}  // namespace host
