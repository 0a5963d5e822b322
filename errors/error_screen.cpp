/*
 * Sets and clears the error handler's text screen through the graphics routines, with another
 * route when those do not apply.
 */
#include "errors/error_screen.h"

#include "console/screen_cells.h"
#include "console/text_output.h"
#include "device/bios_video.h"
#include "graphics/video_mode.h"

namespace errors {

namespace {

constexpr int kColourText80x25 = 0x03;

}  // namespace

void show_text_8025(panel::Context& c) {
  if (TEXT8025(c.graphics()) != 0) device::SET_VMODE(c.m, kColourText80x25);
}

void clear_text_screen(panel::Context& c, uint8_t attribute) {
  const graphics::VideoState& v = c.s.graphics.video;
  // The mode number alone does not settle it: mode 3 recorded with 50 rows goes to clear_region.
  if (v.mode == kColourText80x25 && v.columns == 80 && v.rows == 25)
    TCLEAR(c.graphics(), attribute);
  else
    console::clear_region(c.m, console::whole_screen(c.m), attribute);
  console::set_cursor(c.m, 0, 0);
}

}  // namespace errors
