// The VGA adapter: four 64 KB planes behind the video window, and its
// register groups behind their ports. It is the one owner of the display
// state: the video BIOS changes it only through in8/out8 and the window,
// as a real BIOS does; frontends and snapshots read it through the const
// accessors.
#pragma once

#include <array>
#include <cstdint>

#include "host/pc/memory.h"
#include "host/pc/vga_attr.h"
#include "host/pc/vga_crtc.h"
#include "host/pc/vga_dac.h"
#include "host/pc/vga_seq_gfx.h"

namespace host {

class Vga final : public VideoMemory {
 public:
  static constexpr uint32_t kPlaneBytes = 0x10000;
  using Plane = std::array<uint8_t, kPlaneBytes>;

  Vga();

  // VideoMemory: the processor's view of A0000h..BFFFFh.
  uint8_t video_read(uint32_t linear) override;
  void video_write(uint32_t linear, uint8_t value) override;

  static constexpr bool is_port(uint16_t port) { return port >= 0x3B0 && port <= 0x3DF; }
  uint8_t in8(uint16_t port);
  void out8(uint16_t port, uint8_t value);

  const Plane& plane(int index) const { return planes_[static_cast<size_t>(index & 3)]; }
  const VgaSequencer& sequencer() const { return seq_; }
  const VgaGraphics& graphics() const { return gfx_; }
  const VgaCrtc& crtc() const { return crtc_; }
  const VgaAttribute& attribute() const { return attr_; }
  const VgaDac& dac() const { return dac_; }
  uint8_t misc_output() const { return misc_; }
  bool colour_ports() const { return (misc_ & 0x01) != 0; }  // 3Dxh, else 3Bxh
  bool text_mode() const { return !gfx_.graphics() && !attr_.graphics(); }

 private:
  // Window decoding: offset into the window, or -1 outside it.
  int32_t window_offset(uint32_t linear) const;
  void planar_write(uint32_t offset, uint8_t value);
  uint8_t planar_read(uint32_t offset);
  uint8_t input_status();

  std::array<Plane, 4> planes_{};
  std::array<uint8_t, 4> latches_{};
  VgaSequencer seq_;
  VgaGraphics gfx_;
  VgaCrtc crtc_;
  VgaAttribute attr_;
  VgaDac dac_;
  uint8_t misc_ = 0x67;
  uint8_t status_reads_ = 0;
};

}  // namespace host
