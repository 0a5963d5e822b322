#include "host/ui/emulated_pc_view.h"

#include "host/pc/emulated_pc.h"
#include "host/pc/keyboard.h"

namespace host {

TextScreen EmulatedPcView::text_screen() const { return pc_.text_screen(); }
Frame EmulatedPcView::frame() const { return pc_.frame(); }
ScreenFont EmulatedPcView::font() const { return screen_font(pc_.vga()); }
std::array<uint8_t, 32> EmulatedPcView::graphics_glyph(uint8_t ch) const { return pc_.graphics_glyph(ch); }

ScreenNotes EmulatedPcView::screen_notes() const { return pc_.shown_notes(); }
ScreenNotes EmulatedPcView::screen_notes(const Frame& shown) const { return pc_.shown_notes(shown); }

std::optional<PointerInput::Shown> EmulatedPcView::shown_pointer() const {
  const PointerInput* pointer = pc_.pointer_input();
  return pointer ? pointer->shown_pointer() : std::nullopt;
}

void EmulatedPcView::listen_to_tones(ToneListener listener) { pc_.speaker().set_listener(std::move(listener)); }

void EmulatedPcView::key(BiosKey key) { pc_.keyboard().push(key); }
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
