// The colours of the program's screen, in its own notation.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colour.h"

namespace portsetup {

inline constexpr uint8_t kBandColour = console::colour("B+/B");        // half blocks above and below the title
inline constexpr uint8_t kTitleColour = console::colour("GR+/B");
inline constexpr uint8_t kFrameColour = console::colour("W+/N");       // full blocks round the work area
inline constexpr uint8_t kAreaColour = console::colour("BG/BG");
inline constexpr uint8_t kWarningFirstColour = console::colour("R+/N*");  // the first, blinking drawing
inline constexpr uint8_t kWarningColour = console::colour("R/BG");
inline constexpr uint8_t kWarningRuleColour = console::colour("W+/BG");
inline constexpr uint8_t kWarningTextColour = console::colour("R+/N");
inline constexpr uint8_t kLitColour = console::colour("GR+/R");
inline constexpr uint8_t kUnlitColour = console::colour("B/W");
inline constexpr uint8_t kShadowColour = console::colour("N/BG");
inline constexpr uint8_t kEditedBarColour = console::colour("RB+/B");
inline constexpr uint8_t kHelpColour = console::colour("N+/G");
inline constexpr uint8_t kHelpTextColour = console::colour("GR+/G");
inline constexpr uint8_t kMessageColour = console::colour("GR+/R");
inline constexpr std::string_view kFormColours = "N/W,G+/N,N,N,G+/B";

}  // namespace portsetup
