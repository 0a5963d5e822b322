/*
 * Runs the calibration page as a loop around one dialog description kept in the program's state.
 * CALIBRATIO fills it once, shows the dialog, sends the chosen row to the driver and runs a
 * calibration if P_DO_CALIB was set meanwhile. The dialog reports back through two hooks: one
 * rewrites the mode description for a row, the other handles the commands and raises that flag.
 * After a run the main screen is drawn again, a failure dialog follows if the run did not succeed,
 * and the page opens once more. A dialog that ends with the flag clear ends the page.
 */
#include "panel/calibration_page.h"

#include <new>

#include "calibration/cell_screen.h"
#include "calibration/commit.h"
#include "calibration/direction.h"
#include "calibration/pixel_screen.h"
#include "calibration/screens_can_start.h"
#include "calibration/video_texts.h"
#include "console/screen_cells.h"
#include "console/text_layout.h"
#include "device/pointer.h"
#include "device/touch_driver.h"
#include "dialog/colours.h"
#include "dialog/dialog_input.h"
#include "driver/block_layout.h"
#include "graphics/video_mode.h"
#include "menu_screen/main_screen.h"

namespace calibration {
namespace {

constexpr int16_t kPageBackground = 2;
// The mode description and the two rules around the options share this width, which keeps them
// aligned.
constexpr std::size_t kDescriptionWidth = 64;
constexpr int kOptionsPerColumn = 12;
constexpr int kColourTextMode = 3, kMonoTextMode = 7;

// The label counts from 1 while the setting counts from 0: mode 0 reads "CalibrationMode #1" and
// mode 1 reads "CalibrationMode #2". The modulo keeps the number to one digit.
panel::Command mode_command(int calibration_mode) {
  panel::Command k{0, 0, std::string_view("CalibrationMode #"), 32};
  k.label.append(static_cast<char>('0' + (calibration_mode + 1) % 10));
  return k;
}

// The page's description, filled once when the page opens.
void fill_page(panel::Context& c) {
  panel::State& s = c.s;
  panel::Dialog& d = s.dialog;
  // Reset in place: a temporary description would take kilobytes of the
  // DOS program's stack.
  ::new (static_cast<void*>(&d)) panel::Dialog();
  d.P_HOME_R1 = 2, d.P_HOME_C1 = 2, d.P_HOME_R2 = 21, d.P_HOME_C2 = 75;
  d.P_HOME_TIT = panel::current_entry(s).label;
  d.P_HOME_COL = kPageBackground;

  d.P_RR1_TEXT = 3, d.P_CC1_TEXT = 5;
  // SAY_VIDEO rewrites this line by its index, so the mode description has to stay first in
  // A_TEXT.
  d.A_TEXT[0] = panel::TextLine{1, 2, console::centred(VIDEO_SPEC(s.P_CALIBRAT), kDescriptionWidth), panel::attr(14, 3)};
  d.A_TEXT[1] = panel::TextLine{2, 2, console::repeated('\xCD', kDescriptionWidth), panel::attr(0, 2)};
  d.A_TEXT[2] = panel::TextLine{15, 2, console::repeated('\xCD', kDescriptionWidth), panel::attr(0, 2)};
  d.P_MIN_TEXT = 1, d.P_MAX_TEXT = 3;
  d.P_SAY_TEXT = true;

  d.P_RR1_OPTI = 5, d.P_CC1_OPTI = 5, d.P_RR2_OPTI = 18, d.P_CC2_OPTI = 72;
  for (int n = 1; n <= static_cast<int>(panel::kVideoModeRows); ++n) {
    panel::Option& o = d.A_OPTION[static_cast<std::size_t>(n - 1)];
    // The rows fill one column of twelve after another, each column 15 cells right of the last: n
    // = 13 lands on row 1, column 18, and n = 43 on row 7, column 48.
    o.row = static_cast<int16_t>(1 + (n - 1) % kOptionsPerColumn);
    o.column = static_cast<int16_t>(3 + 15 * ((n - 1) / kOptionsPerColumn));
    o.label.assign(VIDEO_STRI(n));
  }
  d.P_MIN_OPTI = 1, d.P_MAX_OPTI = static_cast<int16_t>(panel::kVideoModeRows);
  d.P_USE_OPTI = d.P_NOW_OPTI = d.P_OLD_OPTI = s.P_CALIBRAT;
  d.P_RUN_OPTI = [](panel::Context& ctx, panel::Dialog& dialog) { SAY_VIDEO(ctx, dialog.P_USE_OPTI); };

  // DO_TEST_ON knows the commands by their 1-based place, Start as 1 and the mode command as 2,
  // and relabels the latter at index 1. A change of order here has to be made there too.
  d.A_COMMAND[0] = panel::Command{0, 0, std::string_view("Start"), 13};
  d.A_COMMAND[1] = mode_command(s.P_CALIBMOD);
  d.A_COMMAND[2] = panel::Command{0, 0, std::string_view("Exit"), 27};
  d.P_MIN_COMM = 1, d.P_MAX_COMM = 3;
  d.P_ROW_COMM = 19, d.P_COL_COMM = 7, d.P_LEN_COMM = 20, d.P_GAP_COMM = 2;
  d.P_RUN_COMM = panel::DO_TEST_ON;

  d.A_TABLE[0] = panel::Group{panel::kOptionGroup, {}, d.P_RR1_OPTI, d.P_CC1_OPTI, d.P_RR2_OPTI, d.P_CC2_OPTI};
  d.A_TABLE[1] = panel::Group{panel::kCommandRow, {}, -1, -1, -1, -1};
  d.P_MAX_TABL = 2;
}

// A row or calibration mode the driver should never hold is taken as the
// driver itself takes it: its default.
void settle_settings(panel::State& s) {
  // Rows count from 1, so 0 also falls back to the default.
  if (s.P_CALIBRAT < 1 || s.P_CALIBRAT > static_cast<int>(panel::kVideoModeRows))
    s.P_CALIBRAT = driver::kSettingRules[driver::kRecordInForce].fallback;
  if (s.P_CALIBMOD != 0 && s.P_CALIBMOD != 1) s.P_CALIBMOD = driver::kSettingRules[driver::kCalibrationMode].fallback;
}

// SET_VIDEO reports success as 0; the result here is turned round, so true means the text mode is
// set.
bool back_to_text(panel::Context& c) {
  return SET_VIDEO(c.graphics(), panel::colour_display(c.m) ? kColourTextMode : kMonoTextMode) == 0;
}

}  // namespace
}  // namespace calibration

namespace panel {

calibration::Context screens_context(panel::Context& c) {
  panel::State& s = c.s;
  return calibration::Context{c.m,          s.graphics, s.P_CALIBRAT,           s.P_PANELDIR, s.P_CALIBMOD,
                              s.A_CALIBRAT, s.pointer,  panel::main_screen_view(s), s.saved};
}

void CALIBRATIO(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIBRATIO", caller);
  panel::State& s = c.s;
  // Comes before fill_page, which looks up the description of P_CALIBRAT and makes it the option
  // in use.
  calibration::settle_settings(s);
  calibration::fill_page(c);
  bool first = true;
  for (;;) {
    // Cleared before each showing; otherwise the flag from an earlier Start would run another
    // calibration when the user next leaves the page.
    s.P_DO_CALIB = false;
    DIALOGBOX(c, s.dialog, first);
    first = false;
    // An option outside the list leaves P_CALIBRAT as it was, so it keeps the valid range that
    // settle_settings gave it and video_row gets a real row.
    if (s.dialog.P_USE_OPTI >= 1 && s.dialog.P_USE_OPTI <= static_cast<int>(panel::kVideoModeRows))
      s.P_CALIBRAT = s.dialog.P_USE_OPTI;
    // Sent before the flag is tested, so the driver learns the chosen row even when the user
    // leaves without a calibration.
    device::QM4471_SET(c.m, calibration::kCodeRowChosen, s.P_CALIBRAT, 0, 0, 0);
    if (!s.P_DO_CALIB) return;

    device::MOUSE_OFF(c.m);
    calibration::Context screens = panel::screens_context(c);
    // Asked before either kind of row sets its mode: a refusal leaves the
    // page's text screen as it is until the failure dialog.
    const bool ran =
        calibration::screens_can_start(screens) &&
        (calibration::video_row(s.P_CALIBRAT).kind == "VGA" ? calibration::CALIB_VGA(screens) : CALIB_VBE(c));
    device::MOUSE_ON(c.m);
    // MAIN_SCREE also sets the text mode, so it has to come before the failure dialog and the next
    // showing of the page, whatever mode the run ended in.
    MAIN_SCREE(c);
    if (!ran) UNABLE_MOD(c);
  }
}

// Start only raises the flag here; the calibration itself runs in CALIBRATIO after the dialog has
// returned. Exit has no branch, because a flag left false is what makes CALIBRATIO return.
void DO_TEST_ON(panel::Context& c, panel::Dialog& d) {
  ACTIVE_ROUTINE("DO_TEST_ON", errors::Caller::here());
  panel::State& s = c.s;
  if (d.P_NOW_COMM == 1) {
    s.P_DO_CALIB = true;
  } else if (d.P_NOW_COMM == 2) {
    s.P_CALIBMOD = static_cast<int16_t>(s.P_CALIBMOD == 0 ? 1 : 0);
    device::QM4471_SET(c.m, calibration::kCodeCalibrationMode, s.P_CALIBMOD, 0, 0, 0);
    const panel::Command k = calibration::mode_command(s.P_CALIBMOD);
    // mode_command builds a whole new command; taking only its label leaves the other fields of
    // the one in the dialog as they are.
    d.A_COMMAND[1].label = k.label;
  }
}

void SAY_VIDEO(panel::Context& c, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("SAY_VIDEO", caller);
  panel::TextLine& line = c.s.dialog.A_TEXT[0];
  // The new text is centred in the width of the one it replaces; an empty line falls back to
  // kDescriptionWidth. The result is stored in the dialog as well as written to the screen.
  line.text = console::centred(calibration::VIDEO_SPEC(n),
                               line.text.size() > 0 ? line.text.size() : calibration::kDescriptionWidth);
  device::MOUSE_OFF(c.m);
  console::put_text(c.m, line.row, line.column, line.text, line.colour);
  device::MOUSE_ON(c.m);
}

bool CALIB_VBE(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_VBE", caller);
  const panel::VideoMode& v = calibration::video_row(c.s.P_CALIBRAT);
  // A refused mode returns at once, with no calibration screen started and no text mode set here;
  // CALIBRATIO's MAIN_SCREE sees to the latter.
  if (SET_VIDEO(c.graphics(), calibration::HEX2INT(v.mode)) != 0) return false;
  // Stays false for a colour count that no branch below takes; the way back to text still runs
  // then.
  bool result = false;
  calibration::Context screens = panel::screens_context(c);
  // A count of "16" does not decide alone: a text row goes to CALIB_16, a graphics row to
  // CALIB_256 under the name "016".
  if (v.colours == "16" && v.text_or_graphics == 'T') {
    result = calibration::CALIB_16(screens);
  } else if (v.colours == "16") {
    result = calibration::CALIB_256(screens, "016");
  } else if (v.colours == "256" || v.colours == "32K" || v.colours == "64K" || v.colours == "16M") {
    result = calibration::CALIB_256(screens, v.colours);
  }
  // A failed return to text makes the whole run count as failed, even after a successful
  // calibration, and so leads to UNABLE_MOD.
  if (!calibration::back_to_text(c)) return false;
  return result;
}

void UNABLE_MOD(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("UNABLE_MOD", caller);
  panel::State& s = c.s;
  const console::ScreenLine rule = console::repeated('\xCD', 57);
  const calibration::ModeText description = calibration::VIDEO_SPEC(s.P_CALIBRAT);
  const calibration::MessageLine lines[] = {
      {1, 0, " [!] Fail To Run Calibration", panel::attr(14, 4)},
      {3, 0, " Headware can not support this Video mode:", panel::attr(15, 4)},
      {4, 0, rule, panel::attr(0, 4)},
      {5, 0, description, panel::attr(11, 4)},
      {6, 0, rule, panel::attr(0, 4)},
      {8, 0, " Click or press any key to continue ...", panel::attr(15, 4)},
  };
  const std::string_view title = panel::current_entry(s).label;
  calibration::Context screens = panel::screens_context(c);
  calibration::message_dialog(screens, 4, 7, 16, 70, title, 4, 6, 10, lines, 6);
}

}  // namespace panel
