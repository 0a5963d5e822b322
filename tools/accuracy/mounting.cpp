/*
 * Converts a mounting between its three-bit code, its name and the options of the simulated panel.
 */
#include "tools/accuracy/mounting.h"

namespace accuracy {

// Code 5 gives "swap+mirror-x"; bits above the third are ignored.
std::string mounting_name(uint8_t code) {
  std::string name;
  const auto add = [&name](const char* item) {
    if (!name.empty()) name += '+';
    name += item;
  };
  if (code & 4) add("swap");
  if (code & 1) add("mirror-x");
  if (code & 2) add("mirror-y");
  return name.empty() ? "plain" : name;
}

// Names must match exactly, order included, so "mirror-x+swap" gives nothing.
std::optional<uint8_t> parse_mounting(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + kMountings) return static_cast<uint8_t>(text[0] - '0');
  for (uint8_t code = 0; code < kMountings; ++code)
    if (text == mounting_name(code)) return code;
  return std::nullopt;
}

host::touch::PanelOptions panel_for(uint8_t code, int noise) {
  host::touch::PanelOptions panel;
  panel.mirror_x = (code & 1) != 0;
  panel.mirror_y = (code & 2) != 0;
  panel.swap = (code & 4) != 0;
  panel.noise = noise;
  return panel;
}

}  // namespace accuracy
