/*
 * Works out how the panel is mounted from a run's raw points, and shows the calibration's message
 * dialogs. PD_CHECK tries the points as read, then with the axes exchanged. When both patterns
 * fail it redraws the main screen and PD_ERROR shows the two patterns through message_dialog.
 */
#include "calibration/direction.h"

#include "console/fixed_text.h"
#include "console/key_input.h"
#include "console/screen_cells.h"
#include "device/pointer.h"
#include "device/tones.h"
#include "dialog/colours.h"
#include "dialog/dialog_window.h"
#include "dialog/pointer_poll.h"
#include "menu_screen/main_screen.h"

namespace calibration {

int run_mode(const calibration::Context& c) { return c.P_CALIBMOD == 1 ? 1 : 0; }

void message_dialog(calibration::Context& c, int r1, int c1, int r2, int c2, std::string_view title, int background,
                    int text_row, int text_column, const MessageLine* lines, int count) {
  // The window is the screens' own, on the message's background: the page
  // that is waiting to open again keeps its description.
  panel::OPEN_HOME(c.m, c.window, background, r1, c1, r2, c2, title, true);
  device::MOUSE_OFF(c.m);
  for (int i = 0; i < count; ++i)
    console::put_text(c.m, text_row + lines[i].row, text_column + lines[i].column, lines[i].text, lines[i].colour);
  device::MOUSE_ON(c.m);

  device::BEEP_ERROR(c.m);
  // Keys typed before the message appeared are thrown away, or one of them would close it unread.
  console::discard_keys(c.m);
  for (;;) {
    if (console::key_now(c.m) != console::key::kNone) break;
    panel::MOUSE_INPU(c.m, c.pointer);
    if (c.pointer.P_PAD_BB != 0) break;
  }
  panel::CLOSE_HOME(c.m, c.window);
}

bool PD_CHECK(calibration::Context& c, calibration::RawPoints& p, int& direction, errors::Caller caller) {
  ACTIVE_ROUTINE("PD_CHECK", caller);
  const int mode = calibration::run_mode(c);
  const calibration::Pattern first = PD_STRING(p, mode);
  int code = PD_CODE(first);
  if (code == calibration::kNoDirection) {
    exchange_axes(p, mode);
    const calibration::Pattern second = PD_STRING(p, mode);
    code = PD_CODE(second);
    if (code == calibration::kNoDirection) {
      device::MOUSE_ON(c.m);
      panel::MAIN_SCREE(c.m, c.graphics_state, c.main_screen, c.pointer);
      PD_ERROR(c, first, second);
      device::MOUSE_OFF(c.m);
      return false;
    }
    // Directions from 4 up mean exchanged axes: a pattern that gives code 2 only after the
    // exchange becomes direction 6.
    code += 4;
  }
  direction = code;
  return true;
}

void PD_ERROR(calibration::Context& c, std::string_view first, std::string_view second, errors::Caller caller) {
  ACTIVE_ROUTINE("PD_ERROR", caller);
  console::FixedText<64> heading(" [!] Incorrect Panel Direction! (");
  heading.append(first).append('-').append(second).append(')');
  const calibration::MessageLine lines[] = {
      {1, 1, heading, panel::attr(14, 4)},
      {3, 1, " Please checkout the pinout of your touch panel.", panel::attr(15, 4)},
      {6, 1, " Click or press any key to continue ...", panel::attr(15, 4)},
  };
  // Lines are placed relative to row 7, column 12, so the heading falls on row 8, column 13 and
  // the prompt on row 13, inside the window of rows 5-17 and columns 9-69.
  calibration::message_dialog(c, 5, 9, 17, 69, "Touchscreen Calibration", 4, 7, 12, lines, 3);
}

}  // namespace calibration
