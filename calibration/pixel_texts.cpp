// What the pixel screen writes: texts in its three glyph files, the three
// message lines with their box, and the help line's box.
#include "calibration/pixel_screen.h"
#include "graphics/boxes.h"
#include "graphics/graphics_text.h"

namespace calibration {
namespace {

// Fonts other than k15 and k24 fall to the 48 file, the same default as the switch in pixel_text,
// so glyph file and drawing routine agree. A font added to one switch needs its case in the other.
int handle_of(const PixelRun& run, PixelFont font) {
  switch (font) {
    case PixelFont::k15: return run.P_FONT_15E;
    case PixelFont::k24: return run.P_FONT_24E;
    default: return run.P_FONT_48E;
  }
}

// Any line number other than 1 or 2 lands on the third row.
int message_row(const PixelLayout& l, int line) {
  return line == 1 ? l.message_y1 : line == 2 ? l.message_y2 : l.message_y3;
}

}  // namespace

void pixel_text(PixelRun& run, PixelFont font, int y, int x, int gap, int foreground, int background, int operation,
                std::string_view text) {
  const graphics::Context g = run.c.graphics();
  const int handle = handle_of(run, font);
  switch (font) {
    case PixelFont::k15: ASC15(g, handle, false, y, x, gap, foreground, background, operation, text); break;
    case PixelFont::k24: ASC24(g, handle, false, y, x, gap, foreground, background, operation, text); break;
    default: ASC48(g, handle, false, y, x, gap, foreground, background, operation, text); break;
  }
}

// Needs run.message_x set beforehand. Only strokes are written, so a line put over an older one
// mixes with it unless clear_message_box ran in between.
void say_message_line(PixelRun& run, int line, std::string_view text) {
  pixel_text(run, run.layout.message_font, message_row(run.layout, line), run.message_x, 0, run.P_MESG_PXL,
             kTextBackground, kStrokesOnly, text);
}

// The right edge mirrors message_x, so the box covers the lines only while message_x is still the
// value they were drawn with: clear before a new prompt changes it. With W 640 and message_x 160
// it runs from 160 to 480.
void clear_message_box(PixelRun& run) {
  BOX_256(run.c.graphics(), run.layout.message_y1, run.message_x, run.layout.message_bottom, run.W - run.message_x,
          kPixelBackground, kPixelBackground);
}

// The width is a fixed 32 characters, not the length of P_HELP_STR, so that the box, the help text
// and the label's touch area all reckon from one x whichever text is on show.
int help_x(const PixelRun& run) {
  // Centred as the 32 characters of "Press [ESC] to Break Calibration".
  return centred_x(run.W, 32, run.layout.help_width);
}

void clear_help_box(PixelRun& run) {
  const int x = help_x(run);
  BOX_256(run.c.graphics(), run.layout.help_y, x, run.layout.help_bottom, run.W - x, kPixelBackground,
          kPixelBackground);
}

// The prompt is built first because message_x comes from the length of F_STR1, which MESG_STRIN
// has already padded to the longest line. That x can differ from target to target. Nothing is
// erased here; target_step clears the box after each read.
void MESSAGE256(calibration::PixelRun& run, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("MESSAGE256", caller);
  MESG_STRIN(run.prompt, n, run.layout.short_prompts);
  run.message_x = calibration::centred_x(run.W, static_cast<int>(run.prompt.F_STR1.size()), run.layout.message_width);
  calibration::say_message_line(run, 1, run.prompt.F_STR1);
  calibration::say_message_line(run, 2, run.prompt.F_STR2);
  calibration::say_message_line(run, 3, run.prompt.F_STR3);
}

}  // namespace calibration
