#include "host/pc/video/display_frame.h"

#include <algorithm>

#include "host/pc/video/screen_snapshot.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

Rgb dac_rgb(const Vga& vga, uint8_t index) {
  const VgaDac::Colour& c = vga.dac().colour(static_cast<uint8_t>(index & vga.dac().mask()));
  return Rgb{dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
}

}  // namespace

FrameSize display_size(const Vga& vga) {
  const VgaCrtc& crtc = vga.crtc();
  if (vga.extensions().format() != DisplayFormat::Vga)  // as display_extended
    return FrameSize{std::max(1, crtc.columns()) * 8, std::max(1, crtc.visible_lines())};
  if (vga.graphics().graphics()) return vga_graphics_size(vga);
  // As display_text.
  return FrameSize{std::max(1, crtc.columns()) * (vga.sequencer().nine_dot() ? 9 : 8), std::max(1, crtc.visible_lines())};
}

Frame display_frame(const Vga& vga) {
  Frame frame = vga.extensions().format() != DisplayFormat::Vga ? display_extended(vga)
                : vga.graphics().graphics()                    ? display_vga_graphics(vga)
                                                               : display_text(vga);
  // While a program has the palette away from the display (attribute index
  // bit 5 clear), the screen shows the overscan colour.
  if (!vga.attribute().display_enabled()) {
    const Rgb border = dac_rgb(vga, vga.attribute().reg(VgaAttribute::kOverscan));
    for (Rgb& p : frame.pixels) p = border;
  }
  return frame;
}

}  // namespace host
