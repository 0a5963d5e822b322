// The narrow contract between the emulated PC and whatever shows it: a
// frontend reads the screen and the pointer through FrontendView and hands
// keys and touches to an InputSink (and hears the speaker through a
// ToneSource, tone_source.h). Nothing else of the PC is in reach, so a new
// frontend is written against these and nothing in host/pc changes for it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/pc/bios/key_codes.h"
#include "host/pc/frame.h"
#include "host/pc/machine/devices.h"
#include "host/pc/machine/screen_notes.h"
#include "host/pc/text_screen.h"
#include "host/ui/screen_font.h"

namespace host {

class FrontendView {
 public:
  virtual ~FrontendView() = default;
  // The mode in force with its attribute palette, and the character cells
  // where the mode has them.
  virtual TextScreen text_screen() const = 0;
  // The screen pixel for pixel, as dump-png writes it (no pointer, no cursor).
  virtual Frame frame() const = 0;
  // The text font as the character generator holds it.
  virtual ScreenFont font() const = 0;
  // The 8x16 shape of one character as a graphics mode draws it.
  virtual std::array<uint8_t, 32> graphics_glyph(uint8_t ch) const = 0;
  // The texts and targets the program noted on its pixel screens, the texts
  // as far as the glass still shows them (notes_on_glass).
  virtual ScreenNotes screen_notes() const = 0;
  // The same, read from `shown`, the frame() just taken, so that a frontend
  // that has one in hand does not make the view take another.
  virtual ScreenNotes screen_notes(const Frame& shown) const {
    (void)shown;
    return screen_notes();
  }
  // The pointer as the driver shows it; nothing while it is hidden or there
  // is no driver to show it.
  virtual std::optional<PointerInput::Shown> shown_pointer() const = 0;
  // A count that moves whenever anything above may have changed: the
  // screen, its font, the notes, the pointer shown. A frontend whose last
  // picture was made at the same count shows the same picture; only what it
  // draws by the clock itself (blinking) moves on without it. A count that
  // misses a change leaves a frozen picture, so a view moves it for
  // anything that might change what it shows.
  virtual uint64_t changes() const = 0;
  // What the driver has to tell the user beside the screen (driver_news.h),
  // and the PC's virtual time to judge its age by (wall time in interactive
  // runs).
  virtual DriverNews driver_news() const { return {}; }
  virtual uint64_t now_ns() const { return 0; }
};

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void key(BiosKey key) = 0;
  // Keys typed that the program has not taken yet.
  virtual bool keys_pending() const = 0;
  // Whether touches go anywhere (a driver, or a panel on a serial port).
  virtual bool has_pointer() const = 0;
  // At fractions of the glass, 0..1 from the top left.
  virtual void press(double fx, double fy) = 0;
  virtual void release() = 0;
  virtual void hover(double fx, double fy) = 0;
  virtual void hold_buttons(uint16_t bits) = 0;  // 1 left, 2 right, 4 middle
  virtual void mouse_motion(int mickeys_x, int mickeys_y) = 0;
  // Input arrived: the program's idle run starts over.
  virtual void activity() = 0;
};

}  // namespace host
