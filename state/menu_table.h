// The nine entries of the main menu: six settings, then a row of three buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/fixed_text.h"

namespace panel {

struct MenuEntry {
  int16_t row = 0, column = 0;
  std::string_view label;
  int16_t width = 0;
  console::FixedText<40> value;  // shown right of the button; empty for the buttons
  bool selectable = false;

  // Whether the entry's button holds the text cell (row, column).
  constexpr bool holds(int at_row, int at_column) const {
    return at_row == row && at_column >= column && at_column <= column + width - 1;
  }
};

inline constexpr std::size_t kMenuEntries = 9;

inline constexpr std::array<MenuEntry, kMenuEntries> kMenuLayout{{
    {5, 10, "Serial Port", 18, {}, false},
    {7, 10, "Virtual Button", 18, {}, true},
    {9, 10, "Feedback Sound", 18, {}, true},
    {11, 10, "Cursor Support", 18, {}, true},
    {13, 10, "Mouse Speed", 18, {}, true},
    {15, 10, "Acceleration", 18, {}, true},
    {19, 10, "Calibration", 18, {}, true},
    {19, 30, "           ", 18, {}, false},
    {19, 50, "Save & Exit", 18, {}, true},
}};

}  // namespace panel
