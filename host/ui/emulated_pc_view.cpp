#include "host/ui/emulated_pc_view.h"

#include "host/pc/machine/clock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/keyboard.h"
#include "host/pc/machine/speaker.h"

namespace host {

TextScreen EmulatedPcView::text_screen() const { return pc_.text_screen(); }
Frame EmulatedPcView::frame() const { return pc_.frame(); }
ScreenFont EmulatedPcView::font() const { return screen_font(pc_.vga()); }
std::array<uint8_t, 32> EmulatedPcView::graphics_glyph(uint8_t ch) const { return pc_.graphics_glyph(ch); }

ScreenNotes EmulatedPcView::screen_notes() const { return pc_.shown_notes(); }
ScreenNotes EmulatedPcView::screen_notes(const Frame& shown) const { return pc_.shown_notes(shown); }

// Empty in two cases: no pointer input is attached, or the one attached reports nothing shown.
std::optional<PointerInput::Shown> EmulatedPcView::shown_pointer() const {
  const PointerInput* pointer = pc_.pointer_input();
  return pointer ? pointer->shown_pointer() : std::nullopt;
}

uint64_t EmulatedPcView::changes() const { return pc_.display_changes(); }

DriverNews EmulatedPcView::driver_news() const {
  const PointerInput* pointer = pc_.pointer_input();
  return pointer ? pointer->news() : DriverNews{};
}

uint64_t EmulatedPcView::now_ns() const { return pc_.clock().now_ns(); }

namespace {

// A PC's keyboard BIOS beeps for a key its full buffer drops. One beep at a
// time, and none over a tone already sounding: a storm of keys gives a beep
// now and then, not one per key, and leaves the program's own tones alone.
constexpr uint16_t kFullBufferDivisor = 1193;       // 1000 Hz
constexpr uint64_t kFullBufferBeepNs = 55000000;  // one timer tick

void beep_for_a_dropped_key(EmulatedPc& pc) {
  Speaker& speaker = pc.speaker();
  const uint64_t now = pc.clock().now_ns();
  if (speaker.sounding()) return;
  if (!speaker.events().empty()) {
    const ToneEvent& last = speaker.events().back();
    if (last.start_ns + last.duration_ns > now) return;
  }
  speaker.record_tone(ToneEvent{1193182.0 / kFullBufferDivisor, kFullBufferDivisor, now, kFullBufferBeepNs});
}

}  // namespace

void EmulatedPcView::key(BiosKey key) {
  if (keys_ == KeyEntry::kQueued) {
    pc_.keyboard().push(key);
  } else if (!pc_.keyboard().type(key)) {
    beep_for_a_dropped_key(pc_);
  }
}
bool EmulatedPcView::keys_pending() const { return pc_.keyboard().pending(); }
bool EmulatedPcView::has_pointer() const { return pc_.pointer_input() != nullptr; }

// Touches with nowhere to go are dropped, as a frontend would drop them.
void EmulatedPcView::press(double fx, double fy) {
  if (PointerInput* p = pc_.pointer_input()) p->press(fx, fy);
}
void EmulatedPcView::release() {
  if (PointerInput* p = pc_.pointer_input()) p->release();
}
void EmulatedPcView::hover(double fx, double fy) {
  if (PointerInput* p = pc_.pointer_input()) p->hover(fx, fy);
}
void EmulatedPcView::hold_buttons(uint16_t bits) {
  if (PointerInput* p = pc_.pointer_input()) p->hold_buttons(bits);
}
void EmulatedPcView::mouse_motion(int mickeys_x, int mickeys_y) {
  if (PointerInput* p = pc_.pointer_input()) p->mouse_motion(mickeys_x, mickeys_y);
}
void EmulatedPcView::activity() { pc_.activity(); }

}  // namespace host
