// The VGA's graphics layouts as the display reads them. Addresses are
// counted as the processor sees the memory: the CRTC's offset and start
// registers in display addresses, times the bytes each covers (doubleword,
// word or byte mode); CGA-compatible addressing puts the odd scan line of
// each row 8 KB on.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "host/pc/video/display_frame.h"
#include "host/pc/video/screen_snapshot.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

constexpr uint32_t kOddRows = 0x2000;

struct Layout {
  int width = 0, height = 0;
  uint32_t start = 0, pitch = 0;
  int scans_per_row = 1;
  bool interleaved = false;

  uint32_t row(int y) const {
    if (!interleaved) return start + static_cast<uint32_t>(y) * pitch;
    const int row = y / scans_per_row, scan = y % scans_per_row;
    return start + static_cast<uint32_t>(row) * pitch + static_cast<uint32_t>(scan & 1) * kOddRows;
  }
};

Layout layout(const Vga& vga) {
  const VgaCrtc& crtc = vga.crtc();
  Layout l;
  const uint32_t unit = static_cast<uint32_t>(crtc.address_unit());
  l.width = std::max(1, crtc.columns()) * 8 / (vga.attribute().eight_bit() ? 2 : 1);
  l.scans_per_row = std::max(1, crtc.char_height());
  l.interleaved = crtc.cga_interleave();
  const int lines = std::max(1, crtc.visible_lines());
  // Scan lines of one row repeat the same memory unless the CGA
  // addressing gives each its own.
  l.height = l.interleaved ? lines : std::max(1, lines / l.scans_per_row);
  l.pitch = static_cast<uint32_t>(crtc.row_pitch()) * unit;
  l.start = crtc.start_address() * unit;
  return l;
}

std::array<Rgb, 16> attribute_colours(const Vga& vga) {
  std::array<Rgb, 16> colours{};
  const VgaAttribute& attr = vga.attribute();
  for (uint8_t i = 0; i < 16; ++i) {
    const VgaDac::Colour& c = vga.dac().colour(static_cast<uint8_t>(attr.dac_index(i & attr.plane_enable()) & vga.dac().mask()));
    colours[i] = Rgb{dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
  }
  return colours;
}

std::array<Rgb, 256> dac_colours(const Vga& vga) {
  std::array<Rgb, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    const VgaDac::Colour& c = vga.dac().colour(static_cast<uint8_t>(i & vga.dac().mask()));
    colours[static_cast<size_t>(i)] = Rgb{dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
  }
  return colours;
}

Frame empty_frame(const Layout& l) {
  Frame frame;
  frame.width = l.width;
  frame.height = l.height;
  frame.pixels.resize(static_cast<size_t>(l.width) * static_cast<size_t>(l.height));
  return frame;
}

}  // namespace

Rgb pixel_value_colour(const Vga& vga, uint8_t value) {
  const bool eight_bit = vga.extensions().format() != DisplayFormat::Vga || vga.attribute().eight_bit();
  const uint8_t index =
      eight_bit ? value : vga.attribute().dac_index(static_cast<uint8_t>(value & 0x0F & vga.attribute().plane_enable()));
  const VgaDac::Colour& c = vga.dac().colour(static_cast<uint8_t>(index & vga.dac().mask()));
  return Rgb{dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
}

FrameSize vga_graphics_size(const Vga& vga) {
  const Layout l = layout(vga);
  return FrameSize{l.width, l.height};
}

Frame display_vga_graphics(const Vga& vga) {
  const Layout l = layout(vga);
  Frame frame = empty_frame(l);
  Rgb* out = frame.pixels.data();

  if (vga.attribute().eight_bit()) {
    // 256 colours. In doubleword addressing (mode 13h) pixel n of the
    // processor's view is in plane n & 3 at n & ~3; otherwise four
    // neighbouring pixels share one address, one in each plane.
    const auto colours = dac_colours(vga);
    const bool doubleword = vga.crtc().address_unit() == 4;
    for (int y = 0; y < l.height; ++y) {
      const uint32_t row = l.row(y);
      for (int x = 0; x < l.width; ++x) {
        const uint32_t n = static_cast<uint32_t>(x);
        const uint8_t index = doubleword ? vga.plane_byte(static_cast<int>((row + n) & 3), (row + n) & ~3u)
                                         : vga.plane_byte(static_cast<int>(n & 3), row + n / 4);
        *out++ = colours[index];
      }
    }
    return frame;
  }

  const auto colours = attribute_colours(vga);
  if (vga.graphics().cga_shift()) {
    // CGA 4 colours: 2 bits a pixel, each processor byte 4 pixels, even
    // bytes in plane 0 and odd ones in plane 1.
    for (int y = 0; y < l.height; ++y) {
      const uint32_t row = l.row(y);
      for (int x = 0; x < l.width; ++x) {
        const uint32_t k = row + static_cast<uint32_t>(x) / 4;
        const uint8_t byte = vga.plane_byte(static_cast<int>(k & 1), k & ~1u);
        *out++ = colours[(byte >> ((3 - (x & 3)) * 2)) & 3];
      }
    }
    return frame;
  }

  // Planar: bit 7 - (x mod 8) of the four planes' bytes makes the colour.
  for (int y = 0; y < l.height; ++y) {
    const uint32_t row = l.row(y);
    for (int x = 0; x < l.width; x += 8) {
      const uint32_t at = row + static_cast<uint32_t>(x) / 8;
      const uint8_t p0 = vga.plane_byte(0, at), p1 = vga.plane_byte(1, at), p2 = vga.plane_byte(2, at),
                    p3 = vga.plane_byte(3, at);
      for (int b = 0; b < 8 && x + b < l.width; ++b) {
        const int bit = 7 - b;
        const int c = ((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1) | (((p2 >> bit) & 1) << 2) | (((p3 >> bit) & 1) << 3);
        *out++ = colours[static_cast<size_t>(c)];
      }
    }
  }
  return frame;
}

// The VESA packed and direct-colour formats: linear memory, the extension
// registers' pitch, the CRTC's display end for the size.
Frame display_extended(const Vga& vga) {
  const VgaCrtc& crtc = vga.crtc();
  Frame frame;
  frame.width = std::max(1, crtc.columns()) * 8;
  frame.height = std::max(1, crtc.visible_lines());
  frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
  const uint32_t pitch = vga.extensions().pitch();
  Rgb* out = frame.pixels.data();
  auto level = [](uint32_t v, int bits) { return static_cast<uint8_t>(v * 255 / ((1u << bits) - 1)); };

  switch (vga.extensions().format()) {
    case DisplayFormat::Packed8: {
      // Row by row straight from video memory; a row that runs past its
      // end wraps to the start, byte by byte, as the display reads it.
      const auto colours = dac_colours(vga);
      static_assert(sizeof(Rgb) == 3, "a frame packs its pixels three bytes each");
      std::array<uint32_t, 256> words{};
      for (size_t i = 0; i < colours.size(); ++i) std::memcpy(&words[i], &colours[i], sizeof(Rgb));
      const std::span<const uint8_t> memory = vga.memory();
      const auto width = static_cast<uint32_t>(frame.width);
      for (int y = 0; y < frame.height; ++y, out += width) {
        const uint32_t start = (static_cast<uint32_t>(y) * pitch) & (vga.memory_bytes() - 1);
        if (start + width <= memory.size()) {
          // Four bytes a pixel go out, the fourth overwritten by the next
          // pixel: one store where three would be.
          const uint8_t* row = memory.data() + start;
          auto* bytes = reinterpret_cast<uint8_t*>(out);
          for (uint32_t x = 0; x + 1 < width; ++x) std::memcpy(bytes + 3 * x, &words[row[x]], 4);
          out[width - 1] = colours[row[width - 1]];
        } else {
          for (uint32_t x = 0; x < width; ++x) out[x] = colours[vga.memory_byte(start + x)];
        }
      }
      break;
    }
    case DisplayFormat::Direct15:
    case DisplayFormat::Direct16: {
      const bool six_green = vga.extensions().format() == DisplayFormat::Direct16;
      for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
          const uint32_t at = static_cast<uint32_t>(y) * pitch + static_cast<uint32_t>(x) * 2;
          const uint32_t w = vga.memory_byte(at) | static_cast<uint32_t>(vga.memory_byte(at + 1)) << 8;
          *out++ = six_green ? Rgb{level(w >> 11, 5), level((w >> 5) & 0x3F, 6), level(w & 0x1F, 5)}
                             : Rgb{level((w >> 10) & 0x1F, 5), level((w >> 5) & 0x1F, 5), level(w & 0x1F, 5)};
        }
      }
      break;
    }
    default:
      for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
          const uint32_t at = static_cast<uint32_t>(y) * pitch + static_cast<uint32_t>(x) * 3;
          *out++ = Rgb{vga.memory_byte(at + 2), vga.memory_byte(at + 1), vga.memory_byte(at)};
        }
      }
      break;
  }
  return frame;
}

}  // namespace host
