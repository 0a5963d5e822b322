// What the VGA shows, as a TextScreen: read from the planes and registers
// the way the display hardware reads them.
#pragma once

#include <cstdint>

#include "host/pc/text_screen.h"

namespace host {

class Vga;

TextScreen snapshot_text_screen(const Vga& vga, uint8_t bios_mode);

// A 6-bit DAC level as an 8-bit channel.
constexpr uint8_t dac_to_8bit(uint8_t level) { return static_cast<uint8_t>((level & 0x3F) * 255 / 63); }

}  // namespace host
