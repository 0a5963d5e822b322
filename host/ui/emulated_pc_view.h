// The frontend contract (frontend_view.h) over an EmulatedPc and the
// pointer input its driver or panel takes. Cheap to make: it holds only a
// reference, so a frontend may make one for each call.
#pragma once

#include "host/ui/frontend_view.h"

namespace host {

class EmulatedPc;

// How keys reach the keyboard: a script's wait for room in the BIOS buffer
// (Keyboard::push); a person's are typed into it, and one that does not
// fit is dropped with a beep, as on a PC (Keyboard::type).
enum class KeyEntry { kQueued, kTyped };

class EmulatedPcView final : public FrontendView, public InputSink {
 public:
  explicit EmulatedPcView(EmulatedPc& pc, KeyEntry keys = KeyEntry::kQueued) : pc_(pc), keys_(keys) {}

  TextScreen text_screen() const override;
  Frame frame() const override;
  ScreenFont font() const override;
  std::array<uint8_t, 32> graphics_glyph(uint8_t ch) const override;
  ScreenNotes screen_notes() const override;
  ScreenNotes screen_notes(const Frame& shown) const override;
  std::optional<PointerInput::Shown> shown_pointer() const override;
  uint64_t changes() const override;
  DriverNews driver_news() const override;
  uint64_t now_ns() const override;

  void key(BiosKey key) override;
  bool keys_pending() const override;
  bool has_pointer() const override;
  void press(double fx, double fy) override;
  void release() override;
  void hover(double fx, double fy) override;
  void hold_buttons(uint16_t bits) override;
  void mouse_motion(int mickeys_x, int mickeys_y) override;
  void activity() override;

 private:
  EmulatedPc& pc_;
  KeyEntry keys_;
};

}  // namespace host
