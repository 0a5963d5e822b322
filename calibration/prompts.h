// The three lines that ask for the touch of a target: a short form for
// narrow screens (40 columns, 320 x 200 pixels) and a long one.
#pragma once

#include "console/fixed_text.h"

namespace calibration {

using PromptLine = console::FixedText<64>;

struct Prompt {
  PromptLine F_STR1, F_STR2, F_STR3;
};

// Prompt for target n (1-8); the lines padded on the right to the longest
// of them, so that they line up when centred (line 3 of the long form is
// one blank and stays so).
void MESG_STRIN(calibration::Prompt& p, int n, bool short_form);

}  // namespace calibration
