// What the window shows, made from the same frame dump-png writes: the
// picture's scale in the window, and what the display adds over video
// memory (blinking characters in their off phase, the text cursor, the
// driver's pointer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "host/pc/frame.h"
#include "host/pc/machine/devices.h"
#include "host/pc/text_screen.h"

namespace host {

// Where the picture goes in a window: `x_factor` by `y_factor` window pixels
// for each frame pixel when `integer`, else stretched to width x height (a
// window too small for any whole factor at the mode's aspect).
struct WindowScale {
  int x_factor = 1, y_factor = 1;
  bool integer = true;
  int x = 0, y = 0, width = 0, height = 0;  // the picture's place in the window
};

// The shape a PC monitor gives the mode: 4:3 for the 200- and 400-line modes
// (tall pixels), the frame's own shape with square pixels otherwise.
double display_aspect(int frame_width, int frame_height);

// The largest whole factors, one per axis, that keep the mode's aspect within
// about a tenth and fit the window; failing that the largest picture at the
// mode's aspect, centred. Never a size below 1x1. (The size a window is
// given for a mode.)
WindowScale choose_scale(int frame_width, int frame_height, int window_width, int window_height);

// The picture in a window of the size it has, which may be another mode's:
// choose_scale's whole factors, unless they fill less than three quarters of
// the width the largest picture at the mode's aspect takes (640x480 at 1x in
// a window made for text at 2x3); then that largest picture.
WindowScale scale_into(int frame_width, int frame_height, int window_width, int window_height);

// A window's pixels, 32 bits each, and where each channel goes in them.
struct WindowPixels {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
  int red_shift = 16, green_shift = 8, blue_shift = 0;
  uint32_t opaque = 0;  // alpha bits set in every pixel, where the format has them
};

// Rows [first_row, end_row) of `frame` drawn at `scale` into `window`, each
// window pixel taking the frame pixel under its centre: the window rows
// drawn, [first, end) counted from the window's top (empty when none). A
// window row showing the same frame row as the one above is a copy of it,
// so whole factors cost one conversion a frame row.
std::pair<int, int> draw_picture_rows(const Frame& frame, int first_row, int end_row, const WindowScale& scale,
                                      const WindowPixels& window);

// The band of rows [first, end) where `now` differs from `before`, a frame
// of the same size; {0, 0} when they are the same.
std::pair<int, int> changed_rows(const Frame& now, const Frame& before);

// The mode in force as the program set it, for the title bar: "03h" for a
// standard mode, a VESA mode's own number ("101h") in place of the byte the
// BIOS keeps for it at 0040:0049h.
std::string mode_name(uint8_t bios_mode);

// "2x" or "2x3" or "1.35x" for the title bar.
std::string scale_note(const WindowScale& scale, int frame_width, int frame_height);

// The frame as the monitor shows it at this moment: in text modes the
// blinking characters hidden in the blink's off phase and the cursor drawn
// in its on phase; the pointer where the driver shows it (the cell's colours
// inverted in text modes, as a mouse driver's text pointer looks; an arrow
// over graphics).
void draw_display_extras(Frame& frame, const TextScreen& screen, const std::optional<PointerInput::Shown>& pointer,
                         bool blink_on, bool cursor_on);

}  // namespace host
