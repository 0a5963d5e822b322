// The eight ways a touch panel can sit on the screen, by the panel direction
// code a calibration finds for it (1 X mirrored, 2 Y mirrored, 4 axes
// exchanged), and their names: the simulated panel's --panel items joined
// by '+' ("swap+mirror-x"), "plain" for the panel that needs no correction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/touch/panel_options.h"

namespace accuracy {

inline constexpr int kMountings = 8;

std::string mounting_name(uint8_t code);

// A code 0-7 or a name as mounting_name gives it; nothing for other text.
std::optional<uint8_t> parse_mounting(std::string_view text);

// The simulated panel of that mounting, with `noise` units of jitter.
host::touch::PanelOptions panel_for(uint8_t code, int noise);

}  // namespace accuracy
