// The video BIOS's palette functions (AH=10h): the attribute controller's
// palette registers and the DAC, reached through their ports.
#include "host/pc/bios/bda.h"
#include "host/pc/bios/video_bios.h"
#include "host/pc/machine/memory.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {
constexpr uint8_t kPaletteSource = 0x20;  // index bit 5: the display sees the palette again
uint32_t far_linear(uint16_t seg, uint16_t off, uint32_t i) { return pc::FarPtr{seg, static_cast<uint16_t>(off + i)}.linear(); }
}  // namespace

uint8_t VideoBios::read_attribute(uint8_t index) {
  vga_.in8(static_cast<uint16_t>(crtc_port() + 6));
  vga_.out8(0x3C0, index);
  const uint8_t value = vga_.in8(0x3C1);
  vga_.in8(static_cast<uint16_t>(crtc_port() + 6));
  vga_.out8(0x3C0, kPaletteSource);
  return value;
}

void VideoBios::write_attribute(uint8_t index, uint8_t value) {
  vga_.in8(static_cast<uint16_t>(crtc_port() + 6));
  vga_.out8(0x3C0, index);
  vga_.out8(0x3C0, value);
  vga_.out8(0x3C0, kPaletteSource);
}

void VideoBios::load_dac(uint8_t first, std::span<const VgaDac::Colour> colours) {
  vga_.out8(0x3C8, first);
  for (const VgaDac::Colour& c : colours) {
    vga_.out8(0x3C9, c.r);
    vga_.out8(0x3C9, c.g);
    vga_.out8(0x3C9, c.b);
  }
}

void VideoBios::palette(pc::Regs& r) {
  switch (r.al()) {
    case 0x00:  // BL palette register, BH value
      if (r.bl() < 0x10) write_attribute(r.bl(), r.bh());
      break;
    case 0x01: write_attribute(VgaAttribute::kOverscan, r.bh()); break;
    case 0x02:  // ES:DX: 16 palette registers and the overscan
      for (uint8_t i = 0; i < 16; ++i) write_attribute(i, memory_.read8(far_linear(r.es, r.dx, i)));
      write_attribute(VgaAttribute::kOverscan, memory_.read8(far_linear(r.es, r.dx, 16)));
      break;
    case 0x03: {  // BL 0: bright backgrounds, 1: blinking
      const uint8_t mode = read_attribute(VgaAttribute::kModeControl);
      const bool blink = r.bl() != 0;
      write_attribute(VgaAttribute::kModeControl, static_cast<uint8_t>(blink ? (mode | 0x08) : (mode & ~0x08)));
      const uint8_t cga = bda8(bda::kModeControl);
      set_bda8(bda::kModeControl, static_cast<uint8_t>(blink ? (cga | 0x20) : (cga & ~0x20)));
      break;
    }
    case 0x07:
      if (r.bl() < VgaAttribute::kRegisters) r.set_bh(read_attribute(r.bl()));
      break;
    case 0x08: r.set_bh(read_attribute(VgaAttribute::kOverscan)); break;
    case 0x09:
      for (uint8_t i = 0; i < 16; ++i) memory_.write8(far_linear(r.es, r.dx, i), read_attribute(i));
      memory_.write8(far_linear(r.es, r.dx, 16), read_attribute(VgaAttribute::kOverscan));
      break;
    case 0x10:  // BX register, DH red, CH green, CL blue
      vga_.out8(0x3C8, r.bl());
      vga_.out8(0x3C9, r.dh());
      vga_.out8(0x3C9, r.ch());
      vga_.out8(0x3C9, r.cl());
      break;
    case 0x12:  // ES:DX table of CX registers from BX, three bytes each
      vga_.out8(0x3C8, r.bl());
      for (uint32_t i = 0; i < 3u * r.cx; ++i) vga_.out8(0x3C9, memory_.read8(far_linear(r.es, r.dx, i)));
      break;
    case 0x13: {  // colour paging: BL 0 sets the page size (BH 0: 4 of 64, 1: 16 of 16), BL 1 picks page BH
      const uint8_t mode = read_attribute(VgaAttribute::kModeControl);
      const bool sixteen = (mode & 0x80) != 0;
      if (r.bl() == 0x00)
        write_attribute(VgaAttribute::kModeControl, static_cast<uint8_t>(r.bh() ? (mode | 0x80) : (mode & ~0x80)));
      else if (r.bl() == 0x01)
        write_attribute(VgaAttribute::kColourSelect, static_cast<uint8_t>(sixteen ? (r.bh() & 0x0F) : ((r.bh() & 0x03) << 2)));
      break;
    }
    case 0x15:
      vga_.out8(0x3C7, r.bl());
      r.set_dh(vga_.in8(0x3C9));
      r.set_ch(vga_.in8(0x3C9));
      r.set_cl(vga_.in8(0x3C9));
      break;
    case 0x17:
      vga_.out8(0x3C7, r.bl());
      for (uint32_t i = 0; i < 3u * r.cx; ++i) memory_.write8(far_linear(r.es, r.dx, i), vga_.in8(0x3C9));
      break;
    case 0x18: vga_.out8(0x3C6, r.bl()); break;
    case 0x19: r.set_bl(vga_.in8(0x3C6)); break;
    case 0x1A: {  // BL paging mode, BH current colour page
      const bool sixteen = (read_attribute(VgaAttribute::kModeControl) & 0x80) != 0;
      const uint8_t select = read_attribute(VgaAttribute::kColourSelect);
      r.set_bl(sixteen ? 1 : 0);
      r.set_bh(static_cast<uint8_t>(sixteen ? (select & 0x0F) : ((select >> 2) & 0x03)));
      break;
    }
    default: break;
  }
}

}  // namespace host
