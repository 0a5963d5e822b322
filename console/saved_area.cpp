/*
 * Copies a rectangle's cells into the caller's buffer and writes them back later; an empty span
 * marks a failed save.
 */
#include "console/saved_area.h"

namespace console {

SavedArea save_area(pc::Machine& m, const CellRect& rect, std::span<uint8_t> buffer) {
  if (rect.cells() == 0 || !save_cells(m, rect, buffer)) return SavedArea{rect, {}};
  return SavedArea{rect, buffer.first(rect.bytes())};
}

void restore_area(pc::Machine& m, const SavedArea& area) {
  if (area.held()) restore_cells(m, area.rect, area.cells);
}

}  // namespace console
