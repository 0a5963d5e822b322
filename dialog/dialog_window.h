// Opening and closing a dialog window, and drawing its parts: the fixed
// text, the group frames and each kind of element. Every routine hides the
// pointer while it draws.
#pragma once

#include <string_view>

#include "state/active_routine.h"
#include "state/context.h"
#include "state/dialog.h"
#include "state/screen_save.h"

namespace panel {

// Saves the screen under the window (and its shadow) into `save`, then
// draws the window on `background`; `animate` grows it from its centre line
// first.
void OPEN_HOME(pc::Machine& m, ScreenSave& save, int background, int r1, int c1, int r2, int c2,
               std::string_view title, bool animate, errors::Caller caller = errors::Caller::here());
// The same into the program's save area, on the background of the dialog
// description.
void OPEN_HOME(panel::Context& c, int r1, int c1, int r2, int c2, std::string_view title, bool animate,
               errors::Caller caller = errors::Caller::here());
// Puts back the screen the last OPEN_HOME saved into `save`.
void CLOSE_HOME(pc::Machine& m, ScreenSave& save, errors::Caller caller = errors::Caller::here());
void CLOSE_HOME(panel::Context& c, errors::Caller caller = errors::Caller::here());

void SAY_TEXT(panel::Context& c, panel::Dialog& d, bool first);
void SAY_TABLE(panel::Context& c, const panel::Dialog& d, int t, bool focused);
void SAY_OPTION(panel::Context& c, const panel::Dialog& d, int i, bool focused);
void SAY_SWITCH(panel::Context& c, const panel::Dialog& d, int i, bool focused);
void SAY_ADJUST(panel::Context& c, const panel::Dialog& d, int i, bool focused);
void SAY_SCALE(panel::Context& c, const panel::Dialog& d, int i);
// Gives every slider the value of slider i and redraws their scales.
void ALL_SCALE(panel::Context& c, panel::Dialog& d, int i);
void SAY_COMMAN(panel::Context& c, const panel::Dialog& d, int i, bool focused);
// Draws command i pressed: pushed one column to the right, its shadow gone.
void KEY_COMMAN(panel::Context& c, const panel::Dialog& d, int i);

// Track cells of a slider: the whole part of ((max - min + 1) / step + 0.9).
int slider_cells(const Slider& s);
// The track cell (from 1) of the slider's thumb.
int slider_thumb(const Slider& s);

// One frame of the opening animation: the window's columns at that step.
struct OpeningFrame {
  int left, right;
};

// The frames the opening animation draws, in order: the offset k from each
// side runs from the whole part of width / 2 down to 1 in steps of 1/8, and
// the columns c1 + k and c2 - k drop their fractions. So the largest whole
// offset is drawn once and every smaller one eight times. Columns are
// counted in eighths so that the steps are exact.
template <typename Frame>
void for_each_opening_frame(int c1, int c2, Frame frame) {
  const int width = c2 - c1 + 1;
  for (int eighths = (width / 2) * 8; eighths >= 8; --eighths) {
    frame(OpeningFrame{(c1 * 8 + eighths) / 8, (c2 * 8 - eighths) / 8});
  }
}

}  // namespace panel
