// A calibration run on the pixel screen of the VESA graphics modes: the
// resolution the targets are shown in, its layout, the open glyph files,
// the texts and colours, the run's raw points and values, and the steps
// that draw on it. All of it lives for one run, on the stack of CALIB_256.
#pragma once

#include <cstdint>
#include <string_view>

#include "calibration/arithmetic.h"
#include "calibration/context.h"
#include "calibration/pixel_layout.h"
#include "calibration/prompts.h"
#include "calibration/video_texts.h"
#include "console/fixed_text.h"
#include "state/active_routine.h"

namespace calibration {

// A handle that no file has: a font that could not be opened draws nothing.
inline constexpr int kNoFontFile = -1;

// Colours (DAC registers) of the pixel screen.
inline constexpr int kPixelBackground = 3;
inline constexpr int kPixelFrame = 15;
inline constexpr int kPixelTarget = 12;

// Texts go on with background 0 under text operation 5: only the glyph's
// strokes are written, whatever stands below shows between them.
inline constexpr int kTextBackground = 0;
inline constexpr int kStrokesOnly = 5;
// Boxes, lines and the "[ESC]" label store their colours (operation 3).
inline constexpr int kReplace = 3;

using HelpText = console::FixedText<40>;

struct PixelRun {
  explicit PixelRun(calibration::Context& context) : c(context) {}
  calibration::Context& c;
  int W = 640, H = 480;  // the mode the targets are shown in
  PixelLayout layout{};
  // Texts and their colours.
  std::string_view P_HEAD_STR = "CALIBRATION";
  ModeText P_SPEC_STR;
  HelpText P_HELP_STR;
  int P_HEAD_PXL = 14, P_SPEC_PXL = 10, P_HELP_PXL = 9, P_MESG_PXL = 15;
  // The glyph files, open from the start of the drawing to the end of the run.
  int P_FONT_15E = kNoFontFile, P_FONT_24E = kNoFontFile, P_FONT_32E = kNoFontFile, P_FONT_48E = kNoFontFile,
      P_FONT_64E = kNoFontFile;
  // The chosen row; P_CALIBRAT holds the replacement row when they differ.
  int S_CALIBRAT = 0;
  RawPoints points;
  CalibrationValues values;
  int F_PANELDIR = 0;
  // The prompt on show and the x its lines start at.
  Prompt prompt;
  int message_x = 0;
};

// Text in one of the screen's fonts, through the open file of that font.
void pixel_text(PixelRun& run, PixelFont font, int y, int x, int gap, int foreground, int background, int operation,
                std::string_view text);
// The message lines 1-3 at the message x, in the message font and colour.
void say_message_line(PixelRun& run, int line, std::string_view text);
// The message box of the lines on show, filled with the background.
void clear_message_box(PixelRun& run);
// The x the help text starts at, and its box filled with the background.
int help_x(const PixelRun& run);
void clear_help_box(PixelRun& run);

// Top-left pixel of target n's box (17 x 33 pixels) on W x H pixels.
struct PixelPoint {
  int y, x;
};
PixelPoint target_box(int width, int height, int n);

// The four targets, the direction and values, the commit, the pointer reset
// and the touch test; false when the run ended early (Esc, a refused
// direction, no pointer driver), so that a replaced row is not filed.
bool run_pixel_calibration(PixelRun& run);

// The touch test of the pixel screen, left by touching "[ESC]" or pressing Esc.
void pixel_touch_test(PixelRun& run);

// Lays out and writes prompt n on the message lines.
void MESSAGE256(calibration::PixelRun& run, int n, errors::Caller caller = errors::Caller::here());
// Target box at top-left (y, x): red outline, cross, background inside.
void CROSS256ON(calibration::PixelRun& run, int y, int x, errors::Caller caller = errors::Caller::here());
// Erases target n at (y, x): only its sides on the screen frame stay white.
void CROSS256OF(calibration::PixelRun& run, int y, int x, int n, errors::Caller caller = errors::Caller::here());
// Target step n (1-8) under the routine name `name`: prompt, draw, read,
// erase, message box cleared. True when the point was taken.
bool target_step(calibration::PixelRun& run, int n, const char* name);
// The point reader of the pixel screen (the cell screens' body).
bool L256_READ(calibration::PixelRun& run, int n, errors::Caller caller = errors::Caller::here());

// The pixel screen of the VESA graphics modes at `depth` ("016", "256",
// "32K", "64K", "16M"); false when it cannot run.
bool CALIB_256(calibration::Context& c, std::string_view depth, errors::Caller caller = errors::Caller::here());

}  // namespace calibration
