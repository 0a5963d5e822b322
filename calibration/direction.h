// The panel direction check of a run and the dialog that refuses a panel
// whose four points fit no known mounting.
#pragma once

#include <string_view>

#include "calibration/arithmetic.h"
#include "calibration/context.h"
#include "state/active_routine.h"

namespace calibration {

// True with `direction` set (0-7); false after the refusal dialog, which
// is shown on the redrawn text-mode main screen. The lists stay exchanged
// when the exchange was tried.
bool PD_CHECK(calibration::Context& c, calibration::RawPoints& p, int& direction,
              errors::Caller caller = errors::Caller::here());
// The refusal dialog with both patterns; waits for a key or a press.
void PD_ERROR(calibration::Context& c, std::string_view first, std::string_view second,
              errors::Caller caller = errors::Caller::here());

// The run's calibration mode as its targets and sums take it: 1 for side
// targets, 0 for corner targets (any other byte counts as the driver's own
// default, corner targets).
int run_mode(const calibration::Context& c);

// A window with text lines, a beep and a wait for any key or pointer press,
// then closed: the two message dialogs of the calibration.
struct MessageLine {
  int row, column;
  std::string_view text;
  uint8_t colour;
};
void message_dialog(calibration::Context& c, int r1, int c1, int r2, int c2, std::string_view title, int background,
                    int text_row, int text_column, const MessageLine* lines, int count);

}  // namespace calibration
