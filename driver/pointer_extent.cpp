/*
 * Works out the pointer's range from three sources in turn. A standard mode number decides alone;
 * otherwise the row in force picks a VESA size, and rows 1 to 15 or out of range leave it to the
 * text rule.
 */
#include "driver/pointer_extent.h"

#include <array>
#include <cstddef>

namespace driver {
namespace {

struct VesaRow {
  uint16_t width, height, columns;
};

// Rows 16..43 of the video-mode table: pixel size and text columns.
constexpr std::array<VesaRow, 28> kVesaRows{{
    {640, 400, 80},    {640, 480, 80},    {800, 600, 100},   {800, 600, 100},   {1024, 768, 128},
    {1024, 768, 128},  {1280, 1024, 160}, {1280, 1024, 160}, {720, 480, 80},    {1056, 350, 132},
    {1056, 350, 132},  {1056, 400, 132},  {1056, 480, 132},  {320, 200, 40},    {320, 200, 40},
    {320, 200, 40},    {640, 480, 80},    {640, 480, 80},    {640, 480, 80},    {800, 600, 100},
    {800, 600, 100},   {800, 600, 100},   {1024, 768, 128},  {1024, 768, 128},  {1024, 768, 128},
    {1280, 1024, 160}, {1280, 1024, 160}, {1280, 1024, 160},
}};
constexpr int kFirstVesaRow = 16;

// The byte holds rows - 1, so 80 columns with 49 give 640 by 400, and 40 columns with 24 give 640
// by 200.
PointerExtent text_rule(uint16_t columns, uint8_t last_row) {
  // A BIOS that never set the rows byte leaves 0 there: 25 rows then.
  const int rows = last_row == 0 ? 25 : last_row + 1;
  if (columns == 0) columns = 80;
  const int per_column = columns <= 40 ? 16 : 8;
  return PointerExtent{columns * per_column, rows * 8};
}

}  // namespace

PointerExtent pointer_extent(uint8_t mode, uint16_t columns, uint8_t last_row, int row_in_force) {
  // Bit 7 of a mode number only asks the BIOS to keep video memory, so 83h counts as 03h.
  switch (mode & 0x7F) {
    case 0x00: case 0x01: case 0x02: case 0x03: case 0x07:
      return text_rule(columns, last_row);
    case 0x04: case 0x05: case 0x06: case 0x0D: case 0x0E: case 0x13:
      return PointerExtent{640, 200};
    case 0x0F: case 0x10:
      return PointerExtent{640, 350};
    case 0x11: case 0x12:
      return PointerExtent{640, 480};
    default:
      break;
  }
  if (row_in_force >= kFirstVesaRow && row_in_force < kFirstVesaRow + static_cast<int>(kVesaRows.size())) {
    const VesaRow& row = kVesaRows[static_cast<std::size_t>(row_in_force - kFirstVesaRow)];
    // Row 29 is 320 pixels wide with 40 columns, so it doubles to 640 like the standard 320-pixel
    // modes.
    const int width = row.columns == 40 ? row.width * 2 : row.width;
    return PointerExtent{width, row.height};
  }
  return text_rule(columns, last_row);
}

}  // namespace driver
