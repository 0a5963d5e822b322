#include "dialog/pointer_poll.h"

#include "console/screen_cells.h"
#include "device/byte_words.h"
#include "device/pointer.h"
#include "dialog/button_lamps.h"
#include "dialog/colours.h"

namespace panel {

void draw_button_lamps(pc::Machine& m, int state) {
  const auto& lamps = A_BSTAT_CO[static_cast<std::size_t>(state & 7)];
  const int columns[3] = {P_BSTAT_C1, P_BSTAT_C2, P_BSTAT_C3};
  device::MOUSE_OFF(m);
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    console::put_text(m, P_BSTAT_RO, columns[i], P_BSTAT_ST, lamps[i] ? attr(13, 5) : attr(2, 5));
  }
  device::MOUSE_ON(m);
}

void MOUSE_INPU(pc::Machine& m, PointerState& s) {
  device::MOUSE_STAT(m, s.P_PAD_STAT);
  s.P_PAD_YY = word_at(s.P_PAD_STAT, 0);
  s.P_PAD_XX = word_at(s.P_PAD_STAT, 2);
  s.P_PAD_BB = word_at(s.P_PAD_STAT, 4);
  // Whole part of the division, as the positions are never negative on a
  // text screen; a negative one still lands on no cell of it.
  s.P_PAD_RR = static_cast<int16_t>(s.P_PAD_YY / 8);
  s.P_PAD_CC = static_cast<int16_t>(s.P_PAD_XX / 8);
  if (s.P_PAD_BB != s.P_PAD_KK) {
    s.P_PAD_KK = s.P_PAD_BB;
    panel::draw_button_lamps(m, s.P_PAD_BB);
  }
}

}  // namespace panel
