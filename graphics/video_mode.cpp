#include "graphics/video_mode.h"

#include "graphics/mode_geometry.h"
#include "pc/interrupts.h"

namespace {

using pc::kVideo;
constexpr uint16_t kVbeOk = 0x004F;
// Window attributes: present, readable and writable.
constexpr uint8_t kWindowUsable = 0x07;
constexpr uint8_t kWindowReadable = 0x02;
constexpr uint8_t kWindowWritable = 0x04;

uint16_t word_at(const std::array<uint8_t, graphics::kModeInfoBytes>& block, uint16_t at) {
  return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}

// Asks for the mode information block. The request goes through a scratch
// buffer that is first given the block's previous contents, so whatever the
// BIOS leaves unwritten reads as the last request left it.
void request_mode_info(const graphics::Context& c, uint16_t mode) {
  const pc::FarPtr buffer = c.m.scratch(graphics::kModeInfoBytes);
  c.m.write(buffer, c.s.mode_info);
  pc::Regs r;
  r.ax = 0x4F01;
  r.cx = mode;
  r.es = buffer.seg;
  r.di = buffer.off;
  c.m.intr(kVideo, r);  // the status is not looked at: the block is read as it is
  c.m.read(buffer, c.s.mode_info);
}

void record_mode(const graphics::Context& c, uint16_t mode) {
  graphics::VideoState& v = c.s.video;
  v.mode = mode;
  request_mode_info(c, mode);
  const auto& info = c.s.mode_info;

  // Kilobytes to bytes in 16 bits: 64 KB becomes 0, which stands for 65536.
  v.granularity = static_cast<uint16_t>(word_at(info, kWinGranularityAt) * 1024u);
  v.window_function = pc::FarPtr{word_at(info, kWinFuncPtrAt + 2), word_at(info, kWinFuncPtrAt)};

  const uint8_t a = info[kWinAAttributesAt];
  const uint8_t b = info[kWinBAttributesAt];
  if (a == kWindowUsable) {
    v.read_window = v.write_window = graphics::kWindowA;
  } else if (b == kWindowUsable) {
    v.read_window = v.write_window = graphics::kWindowB;
  } else {
    v.read_window = (b & kWindowReadable) ? graphics::kWindowB : graphics::kWindowA;
    v.write_window = (b & kWindowWritable) ? graphics::kWindowB : graphics::kWindowA;
  }

  const graphics::ModeGeometry& g = graphics::mode_geometry(mode);
  v.columns = g.columns;
  v.rows = g.rows;
  v.last_column = static_cast<uint8_t>(g.columns - 1);
  v.last_row = static_cast<uint8_t>(g.rows - 1);
  v.width = g.width;
  v.height = g.height;
  v.last_x = static_cast<int16_t>(g.width - 1);
  v.last_y = static_cast<int16_t>(g.height - 1);
  v.segment = g.segment;
  v.clip = graphics::ClipRect{0, 0, v.last_x, v.last_y};
  // The mode set put the windows back at the start of video memory, but a
  // card may say otherwise: the first pixel positions them.
  v.current_bank = graphics::kBankUnknown;
}

}  // namespace

namespace graphics {

int16_t SET_VIDEO(const graphics::Context& c, int mode) {
  const auto number = static_cast<uint16_t>(mode);
  pc::Regs r;
  r.ax = 0x4F02;
  r.bx = number;  // bit 15 is not added: the BIOS clears the video memory
  c.m.intr(kVideo, r);
  if (r.ax != kVbeOk) return static_cast<int16_t>(r.ax);
  record_mode(c, number);
  return 0;
}

int16_t TEXT8025(const graphics::Context& c) { return SET_VIDEO(c, 0x03); }

void TCLEAR(const graphics::Context& c) { TCLEAR(c, 0); }

void TCLEAR(const graphics::Context& c, int attribute) {
  pc::Regs r;
  r.ax = 0x0600;
  r.set_bh(static_cast<uint8_t>(attribute));
  r.cx = 0;
  r.set_dh(c.s.video.last_row);
  r.set_dl(c.s.video.last_column);
  c.m.intr(kVideo, r);
}

}  // namespace graphics
