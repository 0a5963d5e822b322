#include "host/pc/bios/vesa_bios.h"

#include <algorithm>
#include <array>
#include <bit>

#include "host/pc/bios/bda.h"
#include "host/pc/bios/vesa_mode_info.h"
#include "host/pc/bios/video_bios.h"
#include "host/pc/bios/video_modes.h"
#include "host/pc/bios/video_rom.h"
#include "host/pc/machine/memory.h"
#include "host/pc/video/svga_ports.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

constexpr uint16_t kMaxGranularityKb = 64;
constexpr uint32_t kPastMemoryTopKb = 0xFFFF - 64;
constexpr uint8_t kAReadWrite = 0x03, kBReadWrite = 0x0C, kARead = 0x01, kBWrite = 0x08;
constexpr uint16_t kKeepMemory = 0x8000, kLinearFrameBuffer = 0x4000, kModeBits = 0x3FFF;

uint16_t valid_granularity(uint16_t kb) {
  return (kb >= 1 && kb <= kMaxGranularityKb && std::has_single_bit(kb)) ? kb : kMaxGranularityKb;
}

void put16(uint8_t* b, int at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put_far(uint8_t* b, int at, pc::FarPtr p) {
  put16(b, at, p.off);
  put16(b, at + 2, p.seg);
}

}  // namespace

VesaBios::VesaBios(Memory& memory, Vga& vga, VideoBios& video, const VesaOptions& options)
    : memory_(memory), vga_(vga), video_(video), options_(options), granularity_kb_(valid_granularity(options.granularity_kb)) {
  for (const VideoMode& mode : vesa_mode_table())
    if (offered(mode) && fits(mode)) mode_list_.push_back(mode.number);
}

void VesaBios::install() {
  video_rom::write_vesa_strings(memory_);
  video_rom::write_mode_list(memory_, mode_list_);
}

void VesaBios::int10_4f(pc::Regs& r) {
  switch (r.al()) {
    case 0x00: controller_info(r); break;
    case 0x01: mode_info(r); break;
    case 0x02: set_mode(r); break;
    case 0x03: current_mode(r); break;
    case 0x05: window_function(r); break;
    default: break;  // not offered: AX comes back as it went in
  }
}

pc::FarPtr VesaBios::window_function_address() const {
  return options_.window_function ? video_rom::at(video_rom::kWindowFunction) : pc::FarPtr{};
}

bool VesaBios::is_window_function(pc::FarPtr at) const {
  return options_.window_function && at.linear() == video_rom::at(video_rom::kWindowFunction).linear();
}

uint8_t VesaBios::window_access() const {
  switch (options_.windows) {
    case VesaWindows::B: return kBReadWrite;
    case VesaWindows::ReadAWriteB: return kARead | kBWrite;
    default: return kAReadWrite;
  }
}

bool VesaBios::window_present(int window) const {
  switch (options_.windows) {
    case VesaWindows::A: return window == 0;
    case VesaWindows::B: return window == 1;
    default: return window == 0 || window == 1;
  }
}

bool VesaBios::offered(const VideoMode& mode) const {
  if (!mode.vesa() || options_.modes.empty()) return true;
  return std::find(options_.modes.begin(), options_.modes.end(), mode.number) != options_.modes.end();
}

bool VesaBios::fits(const VideoMode& mode) const { return mode.memory_needed() <= vga_.memory_bytes(); }

bool VesaBios::settable(const VideoMode& mode) const {
  const bool refused = std::find(options_.refused.begin(), options_.refused.end(), mode.number) != options_.refused.end();
  return fits(mode) && (video_.colour_display() || mode.monochrome) && !refused;
}

void VesaBios::write_block(pc::FarPtr to, const uint8_t* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) memory_.write8((to + i).linear(), bytes[i]);
}

// AX=4F00h: ES:DI 256 bytes; 512 when the caller put "VBE2" there and the
// BIOS is of version 2.0 or later, which adds the vendor's strings.
void VesaBios::controller_info(pc::Regs& r) {
  const pc::FarPtr to{r.es, r.di};
  std::array<uint8_t, 4> asked{};
  for (uint16_t i = 0; i < 4; ++i) asked[i] = memory_.read8((to + i).linear());
  const bool vbe2 = options_.version >= 0x0200 && asked == std::array<uint8_t, 4>{'V', 'B', 'E', '2'};

  std::array<uint8_t, 512> info{};
  std::copy_n("VESA", 4, info.begin());
  put16(info.data(), 4, options_.version);
  put_far(info.data(), 6, video_rom::at(video_rom::kOemString));
  // Capabilities (offset 10) stay 0: a 6-bit DAC, VGA compatible.
  put_far(info.data(), 14, video_rom::at(video_rom::kModeList));
  put16(info.data(), 18, static_cast<uint16_t>(vga_.memory_bytes() >> 16));
  if (vbe2) {
    put16(info.data(), 20, 0x0100);
    put_far(info.data(), 22, video_rom::at(video_rom::kVendorName));
    put_far(info.data(), 26, video_rom::at(video_rom::kProductName));
    put_far(info.data(), 30, video_rom::at(video_rom::kProductRevision));
  }
  write_block(to, info.data(), vbe2 ? 512 : 256);
  r.ax = kSuccess;
}

// AX=4F01h: CX the mode, ES:DI 256 bytes. The standard modes are answered
// too; a mode the BIOS does not offer leaves the buffer alone.
void VesaBios::mode_info(pc::Regs& r) {
  const VideoMode* mode = find_any_mode(r.cx & kModeBits);
  if (!mode || !offered(*mode)) {
    r.ax = kFailed;
    return;
  }
  const bool supported = settable(*mode);
  const ModeInfoBlock block =
      make_mode_info(*mode, options_, granularity_kb_, vga_.memory_bytes(), window_function_address(), supported);
  write_block(pc::FarPtr{r.es, r.di}, block.data(), static_cast<uint16_t>(block.size()));
  r.ax = kSuccess;
}

// AX=4F02h: BX the mode; bit 15 keeps video memory. There is no linear
// frame buffer (bit 14). A number the BIOS does not know, or does not
// offer, fails (014Fh); a mode too large for video memory, one the display
// cannot show or one the run made the card refuse is refused by the
// hardware (024Fh). Either leaves the display as it was.
void VesaBios::set_mode(pc::Regs& r) {
  const uint16_t number = r.bx & kModeBits;
  const VideoMode* mode = (r.bx & kLinearFrameBuffer) ? nullptr : find_any_mode(number);
  if (!mode || !offered(*mode)) {
    r.ax = kFailed;
    return;
  }
  if (!settable(*mode)) {
    r.ax = kNotInThisHardware;
    return;
  }
  video_.set_mode(*mode, (r.bx & kKeepMemory) != 0);
  r.ax = kSuccess;
}

// AX=4F03h: BX the mode in force, bit 15 when its memory was kept.
void VesaBios::current_mode(pc::Regs& r) {
  const VideoMode* mode = video_.current_mode();
  if (!mode) {
    r.ax = kFailed;
    return;
  }
  const bool kept = (*memory_.ram(bda::at(bda::kVideoControl)) & 0x80) != 0;
  r.bx = static_cast<uint16_t>(mode->number | (kept ? kKeepMemory : 0));
  r.ax = kSuccess;
}

// AX=4F05h and the window function: BH 0 moves window BL to DX
// granularity units, BH 1 reads its position into DX. A window that is not
// there, or a position past the end of video memory, fails. A faulty card
// (tests only) fails every move, or takes every move past the end.
void VesaBios::window_function(pc::Regs& r) {
  const int window = r.bl();
  if ((r.bh() != 0x00 && r.bh() != 0x01) || !window_present(window)) {
    r.ax = kFailed;
    return;
  }
  if (r.bh() == 0x01) {
    r.dx = static_cast<uint16_t>(svga::window_kb(vga_, window) / granularity_kb_);
    r.ax = kSuccess;
    return;
  }
  // The processor reaches all of video memory through the window, or in
  // the planar modes a quarter of it, one byte in each plane.
  const VideoMode* mode = video_.current_mode();
  const bool planar = mode && mode->kind == ModeKind::Planar;
  const uint32_t memory_kb = (planar ? vga_.plane_bytes() : vga_.memory_bytes()) / 1024;
  const uint32_t kb = static_cast<uint32_t>(r.dx) * granularity_kb_;
  if (options_.window_fault == WindowFault::Refuses) {
    r.ax = kFailed;
    return;
  }
  if (options_.window_fault == WindowFault::PastMemory) {
    // Held below the top of the 16-bit register, so it never wraps back
    // into video memory.
    svga::set_window_kb(vga_, window, static_cast<uint16_t>(std::min<uint32_t>(memory_kb + kb, kPastMemoryTopKb)));
    r.ax = kSuccess;
    return;
  }
  if (kb >= memory_kb) {
    r.ax = kFailed;
    return;
  }
  svga::set_window_kb(vga_, window, static_cast<uint16_t>(kb));
  r.ax = kSuccess;
}

}  // namespace host
