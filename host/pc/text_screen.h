// A snapshot of what the display shows, for frontends and scripts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;  // 8 bits a channel
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct ScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

struct TextScreen {
  uint8_t mode = 3;        // BIOS mode number in force
  bool text_mode = true;   // false: a graphics mode, cells are not meaningful unless bios_cells
  // A graphics mode of the video BIOS: cols, rows and cells are its character
  // grid as it drew it (host/pc/bios/character_shadow.h), attr the colour drawn in.
  bool bios_cells = false;
  int cols = 80;
  int rows = 25;
  std::vector<ScreenCell> cells;  // rows * cols, row by row
  // RGB of attribute colours 0..15, through the attribute palette and the DAC.
  std::array<Rgb, 16> colours{};
  bool blink_enabled = true;  // attribute bit 7 blinks; else it selects a bright background
  int cursor_row = 0, cursor_col = 0;
  bool cursor_visible = true;

  const ScreenCell& at(int row, int col) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col)];
  }
  // The characters of one row as code page 437 bytes.
  std::string row_text(int row) const;
  // All rows, each ending in '\n'.
  std::string text() const;
};

}  // namespace host
