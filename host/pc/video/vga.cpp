#include "host/pc/video/vga.h"

#include <algorithm>
#include <bit>

namespace host {

namespace {
uint32_t memory_size(uint32_t asked) {
  return std::bit_floor(std::clamp(asked, Vga::kMinMemoryBytes, Vga::kMaxMemoryBytes));
}
}  // namespace

Vga::Vga(uint32_t memory_bytes)
    : vram_(memory_size(memory_bytes)),
      plane_mask_(memory_size(memory_bytes) / 4 - 1),
      memory_mask_(memory_size(memory_bytes) - 1) {
  decode_access();
}

// The retrace bits move on with every read, so a program that waits for a
// vertical retrace (or for its end) sees one at once.
uint8_t Vga::input_status() {
  attr_.reset_flip_flop();
  ++status_reads_;
  const bool retrace = (status_reads_ & 0x02) != 0;
  return static_cast<uint8_t>((retrace ? 0x09 : 0x00) | (status_reads_ & 0x01));
}

uint8_t Vga::in8(uint16_t port) {
  const bool mono_port = port >= 0x3B0 && port <= 0x3BF;
  const bool colour_port = port >= 0x3D0 && port <= 0x3DF;
  // The CRTC and the status register answer at 3Bxh or at 3Dxh, as the
  // miscellaneous output register chooses; the other range is empty.
  if ((mono_port && colour_ports()) || (colour_port && !colour_ports())) return 0xFF;
  switch (port) {
    case 0x3B4:
    case 0x3D4: return crtc_.in_index();
    case 0x3B5:
    case 0x3D5: return crtc_.in_data();
    case 0x3BA:
    case 0x3DA: return input_status();
    case 0x3C0: return attr_.in_index();
    case 0x3C1: return attr_.in_data();
    case 0x3C2: return 0x10;  // input status 0: switch sense (a colour monitor answers)
    case 0x3C4: return seq_.in_index();
    case 0x3C5: return VgaExtensions::owns(seq_.in_index()) ? ext_.in(seq_.in_index()) : seq_.in_data();
    case 0x3C6: return dac_.mask();
    case 0x3C7: return dac_.in_state();
    case 0x3C8: return dac_.in_write_index();
    case 0x3C9: return dac_.in_data();
    case 0x3CC: return misc_;
    case 0x3CE: return gfx_.in_index();
    case 0x3CF: return gfx_.in_data();
    default: return 0xFF;
  }
}

void Vga::out8(uint16_t port, uint8_t value) {
  ++writes_;
  const bool mono_port = port >= 0x3B0 && port <= 0x3BF;
  const bool colour_port = port >= 0x3D0 && port <= 0x3DF;
  if ((mono_port && colour_ports()) || (colour_port && !colour_ports())) return;
  switch (port) {
    case 0x3B4:
    case 0x3D4: crtc_.out_index(value); break;
    case 0x3B5:
    case 0x3D5: crtc_.out_data(value); break;
    case 0x3C0: attr_.out(value); break;
    case 0x3C2: misc_ = value; break;
    case 0x3C4: seq_.out_index(value); break;
    case 0x3C5: {
      const uint8_t index = seq_.in_index();
      if (!VgaExtensions::owns(index)) {
        seq_.out_data(value);
        if (index == VgaSequencer::kMemoryMode) decode_access();
      } else if (index == VgaExtensions::kCommand) {
        if (value & VgaExtensions::kFillCommand) fill_memory();
      } else {
        ext_.out(index, value);
        // Moving a window is the hot path of banked drawing: only the bases change.
        if (index >= VgaExtensions::kWindowALow && index <= VgaExtensions::kWindowBHigh)
          decode_window_bases();
        else
          decode_access();
      }
      break;
    }
    case 0x3C6: dac_.out_mask(value); break;
    case 0x3C7: dac_.out_read_index(value); break;
    case 0x3C8: dac_.out_write_index(value); break;
    case 0x3C9: dac_.out_data(value); break;
    case 0x3CE: gfx_.out_index(value); break;
    case 0x3CF:
      gfx_.out_data(value);
      if (gfx_.in_index() == VgaGraphics::kMode || gfx_.in_index() == VgaGraphics::kMisc) decode_access();
      break;
    default: break;
  }
}

void Vga::fill_memory() { vram_.fill(ext_.fill_value()); }

}  // namespace host
