/*
 * Moves palette and DAC colours through the video BIOS. Single colours travel in CPU registers,
 * while tables pass through a scratch buffer, since the BIOS takes them by address in ES:DX.
 * Handing both arrays from GET_DAC16 to SET_DAC16 puts the same DAC registers back.
 */
#include "graphics/palette.h"
#include "pc/interrupts.h"

#include <algorithm>
#include <array>

namespace {

using pc::kVideo;
constexpr std::size_t kColourRegisters = 16;

}  // namespace

namespace graphics {

void GET_DAC16(pc::Machine& m, std::span<uint8_t> indices, std::span<uint8_t> colours) {
  const pc::FarPtr buffer = m.scratch(kPaletteIndexBytes);
  pc::Regs r;
  r.ax = 0x1009;
  r.es = buffer.seg;
  r.dx = buffer.off;
  m.intr(kVideo, r);
  std::array<uint8_t, kPaletteIndexBytes> read{};
  m.read(buffer, read);
  std::copy_n(read.begin(), std::min(indices.size(), read.size()), indices.begin());

  // Works from the local copy, so a short indices span does not cut the colours; 47 colour bytes
  // give 15 whole triples and no partial one.
  for (std::size_t i = 0; i < kColourRegisters && 3 * i + 2 < colours.size(); ++i) {
    // Cleared each round because the call returns the colour in DX and CX.
    r = pc::Regs{};
    r.ax = 0x1015;
    r.bx = read[i];
    m.intr(kVideo, r);
    colours[3 * i] = r.dh();
    colours[3 * i + 1] = r.ch();
    colours[3 * i + 2] = r.cl();
  }
}

void SET_DAC16(pc::Machine& m, std::span<const uint8_t> indices, std::span<const uint8_t> colours) {
  // When two indices name the same DAC register, the later triple wins.
  for (std::size_t i = 0; i < kColourRegisters && i < indices.size() && 3 * i + 2 < colours.size(); ++i) {
    pc::Regs r;
    r.ax = 0x1010;
    r.bx = indices[i];
    r.set_dh(colours[3 * i]);
    r.set_ch(colours[3 * i + 1]);
    r.set_cl(colours[3 * i + 2]);
    m.intr(kVideo, r);
  }
}

void SET_PIXEL(pc::Machine& m, std::span<const uint8_t> colours, int first, int count) {
  // The BIOS reads 3 bytes a register from ES:DX; never let it read past the
  // triples the caller gave.
  const auto registers = static_cast<uint16_t>(count);
  const std::size_t available = std::min<std::size_t>(colours.size(), pc::Machine::kScratchBytes) / 3;
  // A count of -1 has become 65535 by here and is cut to the triples at hand.
  const auto n = static_cast<uint16_t>(std::min<std::size_t>(registers, available));
  if (n == 0) return;
  const pc::FarPtr buffer = m.scratch(static_cast<uint16_t>(3 * n));
  m.write(buffer, colours.first(3u * n));
  pc::Regs r;
  r.ax = 0x1012;
  r.bx = static_cast<uint16_t>(first);
  r.cx = n;
  r.es = buffer.seg;
  r.dx = buffer.off;
  m.intr(kVideo, r);
}

}  // namespace graphics
