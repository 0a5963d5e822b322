#include "tools/settings/video_mode_text.h"

#include "panel/video_modes.h"

namespace settings_tool {

namespace {

const panel::VideoMode& mode_of(int row) { return panel::A_VIDEO[static_cast<std::size_t>(row - 1)]; }

}  // namespace

std::string video_option_text(int row) {
  const panel::VideoMode& m = mode_of(row);
  return " " + std::string(m.kind) + " " + std::string(m.mode) + "h ";
}

std::string video_mode_description(int row) {
  const panel::VideoMode& m = mode_of(row);
  std::string kind = m.kind == "VGA" ? "Standard VGA Mode" : "VESA BIOS Extension Mode";
  kind += " #" + std::string(m.mode);
  std::string spec = m.text_or_graphics == 'T'
                         ? "Text " + std::to_string(m.columns) + "x" + std::to_string(m.rows)
                         : "Graph " + std::to_string(m.width) + "x" + std::to_string(m.height);
  spec += " " + std::string(m.colours) + " color";
  return " " + kind + " " + spec + " ";
}

}  // namespace settings_tool
