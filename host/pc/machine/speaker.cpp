#include "host/pc/machine/speaker.h"

#include "host/pc/machine/clock.h"

namespace host {

namespace {
constexpr double kTimerHz = 1193182.0;
constexpr uint8_t kGateAndData = 0x03;  // port 61h bits 0 (timer 2 gate) and 1 (speaker data)
}  // namespace

Speaker::Speaker(const VirtualClock& clock) : clock_(clock) {}

// Port 43h: only channel 2 matters here; other channels' control words are
// taken and forgotten.
void Speaker::out_pit_control(uint8_t value) {
  if ((value >> 6) != 2) return;
  if ((value & 0x30) == 0) {
    latch_ = divisor_;  // counter latch command
    low_byte_next_ = true;
    return;
  }
  control_ = value;
  low_byte_next_ = true;
}

// Port 42h: the count arrives as the control word's access mode says; the
// tone changes once the whole count is loaded.
void Speaker::out_pit_channel2(uint8_t value) {
  switch ((control_ >> 4) & 3) {
    case 1:
      divisor_ = value;
      loaded_ = true;
      break;
    case 2:
      divisor_ = static_cast<uint16_t>(value << 8);
      loaded_ = true;
      break;
    default:
      if (low_byte_next_) {
        pending_low_ = value;
        low_byte_next_ = false;
        return;
      }
      divisor_ = static_cast<uint16_t>(pending_low_ | (value << 8));
      low_byte_next_ = true;
      loaded_ = true;
      break;
  }
  latch_ = divisor_;
  update();
}

uint8_t Speaker::in_pit_channel2() {
  const uint8_t byte = low_byte_next_ ? static_cast<uint8_t>(latch_) : static_cast<uint8_t>(latch_ >> 8);
  low_byte_next_ = !low_byte_next_;
  return byte;
}

void Speaker::out_port61(uint8_t value) {
  port61_ = value;
  update();
}

uint8_t Speaker::in_port61() const { return port61_; }

bool Speaker::sounding() const { return on_; }

void Speaker::update() {
  const bool want = loaded_ && (port61_ & kGateAndData) == kGateAndData;
  const uint64_t now = clock_.now_ns();
  if (on_ && (!want || current_.divisor != divisor_)) {
    current_.duration_ns = now - current_.start_ns;
    events_.push_back(current_);
    on_ = false;
    if (listener_) listener_(current_, false);
  }
  if (want && !on_) {
    current_ = ToneEvent{kTimerHz / (divisor_ == 0 ? 65536.0 : divisor_), divisor_, now, 0};
    on_ = true;
    if (listener_) listener_(current_, true);
  }
}

}  // namespace host
