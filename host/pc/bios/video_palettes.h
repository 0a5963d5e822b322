// The colour tables the BIOS loads into the DAC: the 64 colours of the
// 16-colour modes, their monochrome counterpart, the 64 of the 200-line
// modes (CGA colours with an intensity bit), and the 256-colour table in
// force at power-on and in the 256-colour modes.
#pragma once

#include <array>

#include "host/pc/video/vga_dac.h"

namespace host {

using DacTable64 = std::array<VgaDac::Colour, 64>;
using DacTable256 = std::array<VgaDac::Colour, 256>;

const DacTable64& colour_text_palette();
const DacTable64& mono_text_palette();
const DacTable64& cga_palette();
const DacTable256& default_256_palette();

}  // namespace host
