// A calibration run on the pixel screen, from the replacement mode to the
// late filing of a replaced row.
#include <array>

#include "calibration/commit.h"
#include "calibration/pixel_screen.h"
#include "calibration/replacement.h"
#include "calibration/run_steps.h"
#include "device/pointer.h"
#include "device/tones.h"
#include "device/touch_driver.h"
#include "graphics/boxes.h"
#include "graphics/font_files.h"
#include "graphics/palette.h"
#include "graphics/video_mode.h"
#include "pc/dos_calls.h"

namespace calibration {
namespace {

// The routine names the target steps 1-8 run under.
constexpr std::array<const char*, 8> kSteps{"L256_1ST_P", "L256_2ND_P", "L256_3RD_P", "L256_4TH_P",
                                            "L256_5TH_P", "L256_6TH_P", "L256_7TH_P", "L256_8TH_P"};

// Registers 0-15 of the screen, red, green, blue: 3 the background, 12 the
// targets, 15 the frame and the messages.
constexpr std::array<uint8_t, 48> kPalette{
    0,  0,  0,  21, 21, 63, 10, 30, 10, 0,  40, 40, 63, 0,  0,  0,  12, 12, 40, 40, 40, 63, 63, 63,
    21, 21, 21, 0,  0,  40, 0,  63, 0,  0,  63, 63, 63, 0,  0,  63, 43, 0,  63, 63, 0,  63, 63, 63};

// A file that will not open gives kNoFontFile instead of ending the run, and close_font passes
// over that value.
int open_font(pc::Machine& m, std::string_view file) {
  const pc::DosResult r = pc::dos_open(m, file, pc::kOpenRead);
  return r.ok() ? static_cast<int>(r.value) : kNoFontFile;
}

void close_font(pc::Machine& m, int& handle) {
  if (handle != kNoFontFile) pc::dos_close(m, static_cast<uint16_t>(handle));
  handle = kNoFontFile;
}

// The five glyph files, open for as long as the object lives: every way out
// of a run that got past the mode checks closes them.
struct OpenFonts {
  PixelRun& run;
  explicit OpenFonts(PixelRun& r) : run(r) {
    pc::Machine& m = run.c.m;
    run.P_FONT_15E = open_font(m, graphics::kFont15.file);
    run.P_FONT_24E = open_font(m, graphics::kFont24.file);
    run.P_FONT_32E = open_font(m, graphics::kFontFile32);
    run.P_FONT_48E = open_font(m, graphics::kFont48.file);
    run.P_FONT_64E = open_font(m, graphics::kFontFile64);
  }
  ~OpenFonts() {
    pc::Machine& m = run.c.m;
    close_font(m, run.P_FONT_15E);
    close_font(m, run.P_FONT_24E);
    close_font(m, run.P_FONT_32E);
    close_font(m, run.P_FONT_48E);
    close_font(m, run.P_FONT_64E);
  }
  // A copy would share the run's handles, and whichever object died first would close the fonts
  // under the other.
  OpenFonts(const OpenFonts&) = delete;
  OpenFonts& operator=(const OpenFonts&) = delete;
};

void set_palette(pc::Machine& m) {
  constexpr std::array<uint8_t, 3> kWhite{63, 63, 63};
  graphics::SET_PIXEL(m, kWhite, 255, 1);
  graphics::SET_PIXEL(m, kPalette, 0, 16);
}

// The first box lies on the screen's edge; the second, one pixel further in, is drawn in the
// background colour, which leaves a frame one pixel wide. At 640 x 480 the inner box runs from 1
// to 478 down and from 1 to 638 across.
void draw_frame(PixelRun& run) {
  const graphics::Context g = run.c.graphics();
  BOX_256(g, 0, 0, run.H - 1, run.W - 1, kPixelFrame);
  BOX_256(g, 1, 1, run.H - 2, run.W - 2, kPixelBackground, kPixelBackground);
}

// `width` is the full step from one character to the next, so it must already include `gap`, or
// the text sits off centre. Thirty characters of 8 pixels on a 640-wide screen start at (640 -
// 240) / 2 = 200.
void centred_text(PixelRun& run, PixelFont font, int y, int width, int gap, int colour, std::string_view text) {
  pixel_text(run, font, y, centred_x(run.W, static_cast<int>(text.size()), width), gap, colour, kTextBackground,
             kStrokesOnly, text);
}

void draw_texts(PixelRun& run) {
  const PixelLayout& l = run.layout;
  centred_text(run, l.heading_font, l.heading_y, l.heading_width, 1, run.P_HEAD_PXL, run.P_HEAD_STR);
  if (l.second_description_y >= 0) {
    // S_CALIBRAT is the row first chosen, so a replaced run still describes that row's mode and
    // not the one on the screen.
    centred_text(run, l.description_font, l.description_y, l.description_width, 0, run.P_SPEC_PXL,
                 SPEC_STRIN(run.S_CALIBRAT));
    centred_text(run, l.description_font, l.second_description_y, l.description_width, 0, run.P_SPEC_PXL,
                 KIND_STRIN(run.S_CALIBRAT));
  } else {
    centred_text(run, l.description_font, l.description_y, l.description_width, 0, run.P_SPEC_PXL, run.P_SPEC_STR);
  }
  pixel_text(run, l.help_font, l.help_y, help_x(run), 0, run.P_HELP_PXL, kTextBackground, kStrokesOnly,
             run.P_HELP_STR);
}

}  // namespace

// True only once the targets are taken, the values worked out and the pointer initialised;
// CALIB_256 files a replaced row on that result alone. Nothing is committed here before
// values_from_points succeeds.
bool run_pixel_calibration(PixelRun& run) {
  calibration::Context& c = run.c;
  if (!take_targets(run, kSteps)) return false;
  if (!values_from_points(c, run.points, run.F_PANELDIR, run.values, corner_pixels(run.W, run.H),
                          side_pixels(run.W, run.H)))
    return false;
  // A replaced row is filed under the chosen row after the test, not here.
  const bool replaced = run.S_CALIBRAT != c.P_CALIBRAT;
  // During a replaced run P_CALIBRAT holds the replacement's row, so filing here would overwrite
  // that row's own record. Row 0 makes commit_values send the values without filing them.
  commit_values(c, run.values, replaced ? 0 : c.P_CALIBRAT);
  commit_direction(c, run.F_PANELDIR);
  if (device::MOUSE_INIT(c.m) == 0) {
    device::BEEP_ERROR(c.m);
    return false;
  }
  pixel_touch_test(run);
  return true;
}

// The result tells whether the screen could be shown, not whether the calibration was completed:
// false comes only from a missing replacement row or a mode that could not be set.
bool CALIB_256(calibration::Context& c, std::string_view depth, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_256", caller);
  calibration::PixelRun run(c);
  run.P_SPEC_STR = VIDEO_SPEC(c.P_CALIBRAT);
  run.P_HELP_STR.assign("Press [ESC] to Break Calibration");
  run.S_CALIBRAT = c.P_CALIBRAT;
  const bool replaced = depth != "256";
  if (replaced) {
    const panel::VideoMode& chosen = calibration::video_row(c.P_CALIBRAT);
    const int row = calibration::replacement_row(chosen.width, chosen.height);
    if (row == 0) return false;
    c.P_CALIBRAT = static_cast<int16_t>(row);
    if (SET_VIDEO(c.graphics(), HEX2INT(calibration::video_row(row).mode)) != 0) return false;
    device::QM4471_SET(c.m, calibration::kCodeRowChosen, c.P_CALIBRAT, 0, 0, 0);
  }
  const panel::VideoMode& shown = calibration::video_row(c.P_CALIBRAT);
  run.W = shown.width;
  run.H = shown.height;
  run.layout = calibration::pixel_layout(run.W, run.H);

  // Opened before draw_texts, which needs the fonts, and closed on return, after the touch test
  // and any late filing.
  const calibration::OpenFonts fonts(run);
  calibration::set_palette(c.m);
  calibration::draw_frame(run);
  calibration::draw_texts(run);
  // The run stands first in the condition so that it also takes place for a row that is not
  // replaced.
  if (calibration::run_pixel_calibration(run) && replaced)
    calibration::file_replaced_row(c, run.values, run.S_CALIBRAT, c.P_CALIBRAT);
  return true;
}

}  // namespace calibration
