// The cells under something drawn over the screen for a while (a dialog, a
// message box), kept in a buffer its owner provides, and put back when it
// goes. One value names both the place and the copy, so the area restored is
// always the one saved.
#pragma once

#include <cstdint>
#include <span>

#include "console/screen_cells.h"
#include "pc/machine.h"

namespace console {

struct SavedArea {
  CellRect rect{};
  std::span<uint8_t> cells;  // the first rect.bytes() bytes of the owner's buffer; empty when nothing was kept

  constexpr bool held() const { return !cells.empty() && cells.size() >= rect.bytes(); }
};

// Copies the cells of `rect` into `buffer`. When the buffer cannot hold them
// nothing is copied, and the area that comes back holds nothing.
SavedArea save_area(pc::Machine& m, const CellRect& rect, std::span<uint8_t> buffer);
// Puts back what save_area kept; an area that holds nothing changes nothing.
void restore_area(pc::Machine& m, const SavedArea& area);

}  // namespace console
