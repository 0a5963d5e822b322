// A message box: a framed box in the middle of the screen with the message
// (a new line at each ';') and one button per caption below it. Left/Right
// (or Tab/Shift+Tab) move between the buttons, Enter takes the one lit, the
// first letter of a caption takes that button, Esc dismisses the box. With
// `pointer`, the mouse driver's pointer is shown too and a press on a button
// released on it takes that button (a press must begin while the box is up).
// The cursor is put back afterwards, and the screen under the box too when
// the buffer the caller gives can hold it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/colour.h"
#include "console/screen_cells.h"
#include "pc/machine.h"

namespace console {

struct MessageBoxColours {
  uint8_t box = colour("W+/R");     // frame and message
  uint8_t button = colour("W/R");   // a button not lit
  uint8_t chosen = colour("W+/B");  // the button lit
};

// Taken by reference, so the colours are worked out when the program is built.
inline constexpr MessageBoxColours kMessageBoxColours{};

inline constexpr std::size_t kMaxMessageLines = 8;
inline constexpr std::size_t kMaxButtons = 8;

// Bytes that hold the cells under a box of `lines` message lines on a
// screen `columns` wide, whatever its text and buttons.
constexpr std::size_t message_box_bytes(std::size_t lines, int columns = 80) {
  return ((lines < kMaxMessageLines ? lines : kMaxMessageLines) + 4) * static_cast<std::size_t>(columns) *
         kBytesPerCell;
}

// The number of the button taken, from 1; 0 when the box was dismissed.
// Without captions the box has one button, "Ok". Lines and buttons beyond
// the maximums, and text wider than the screen allows, are left out. The
// cells under the box are kept in `under_box` while it is up.
int message_box(pc::Machine& m, std::string_view message, std::span<const std::string_view> buttons,
                std::span<uint8_t> under_box, const MessageBoxColours& colours = kMessageBoxColours,
                bool pointer = false);

}  // namespace console
