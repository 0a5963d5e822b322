// The VGA adapter: its video memory (four planes, interleaved byte by byte,
// which the packed VESA formats also see as one linear memory), the window
// at A0000h-BFFFFh through which the processor reaches it, and its register
// groups behind their ports. It is the one owner of the display state: the
// video BIOS changes it only through in8/out8 and the window, as a real
// BIOS does; frontends and snapshots read it through the const accessors.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/pc/machine/memory.h"
#include "host/pc/machine/zero_pages.h"
#include "host/pc/video/vga_attr.h"
#include "host/pc/video/vga_crtc.h"
#include "host/pc/video/vga_dac.h"
#include "host/pc/video/vga_ext.h"
#include "host/pc/video/vga_seq_gfx.h"

namespace host {

class Vga final : public VideoMemory {
 public:
  static constexpr uint32_t kDefaultMemoryBytes = 4u << 20;
  static constexpr uint32_t kMinMemoryBytes = 256u << 10;
  static constexpr uint32_t kMaxMemoryBytes = 16u << 20;

  // Video memory is rounded down to a power of two within the limits above.
  explicit Vga(uint32_t memory_bytes = kDefaultMemoryBytes);

  // VideoMemory: the processor's view of A0000h..BFFFFh.
  uint8_t video_read(uint32_t linear) override;
  void video_write(uint32_t linear, uint8_t value) override;
  void video_read_block(uint32_t linear, std::span<uint8_t> to) override;
  void video_write_block(uint32_t linear, std::span<const uint8_t> from) override;

  static constexpr bool is_port(uint16_t port) { return port >= 0x3B0 && port <= 0x3DF; }
  uint8_t in8(uint16_t port);
  void out8(uint16_t port, uint8_t value);

  // Video memory as the display reads it: byte `offset` of a plane, or the
  // byte at a linear address (plane = address & 3, offset = address >> 2).
  uint32_t memory_bytes() const { return memory_mask_ + 1; }
  uint32_t plane_bytes() const { return memory_bytes() / 4; }
  uint8_t plane_byte(int plane, uint32_t offset) const {
    return vram_[(((offset & (plane_bytes() - 1)) << 2) | (static_cast<uint32_t>(plane) & 3))];
  }
  uint8_t memory_byte(uint32_t linear) const { return vram_[linear & (memory_bytes() - 1)]; }
  // All of it at once, for readers that go through it by rows.
  std::span<const uint8_t> memory() const { return {vram_.data(), memory_bytes()}; }

  const VgaSequencer& sequencer() const { return seq_; }
  const VgaGraphics& graphics() const { return gfx_; }
  const VgaCrtc& crtc() const { return crtc_; }
  const VgaAttribute& attribute() const { return attr_; }
  const VgaDac& dac() const { return dac_; }
  const VgaExtensions& extensions() const { return ext_; }
  uint8_t misc_output() const { return misc_; }
  bool colour_ports() const { return (misc_ & 0x01) != 0; }  // 3Dxh, else 3Bxh
  bool text_mode() const { return !gfx_.graphics() && !attr_.graphics(); }
  // Writes to the memory window and to the ports since power-on: every way
  // the display state changes moves it (reads never do, though some move an
  // index or a flip-flop that shows nothing).
  uint64_t writes() const { return writes_ + passage_writes_; }

 private:
  // How a processor access reaches the memory, decoded from the registers
  // whenever one of them changes.
  enum class Path : uint8_t { Linear, Chain4, OddEven, Planar };
  void decode_access();
  void decode_window_bases();
  void decode_passages();
  bool past_memory(uint32_t address, Path path) const;
  void fill_memory();
  uint32_t vram_index(uint32_t plane, uint32_t offset) const { return ((offset & plane_mask_) << 2) | plane; }
  uint8_t planar_read(uint32_t offset);
  void planar_write(uint32_t offset, uint8_t value);
  void odd_even_write_block(uint32_t address, std::span<const uint8_t> from);
  uint8_t input_status();

  // Zeroed pages from the system, taken as the memory is first used: a PC
  // that stays in text modes costs little more than the text window.
  ZeroPages vram_;
  uint32_t plane_mask_ = 0;
  uint32_t memory_mask_ = 0;
  std::array<uint8_t, 4> latches_{};

  uint32_t window_start_ = 0xB8000, window_size_ = 0x8000;
  bool banked_ = false;  // the 64 KB window at A0000h shows video memory from a window base on
  uint32_t read_base_ = 0, write_base_ = 0;
  bool can_read_ = true, can_write_ = true;
  Path read_path_ = Path::OddEven, write_path_ = Path::OddEven;

  VgaSequencer seq_;
  VgaGraphics gfx_;
  VgaCrtc crtc_;
  VgaAttribute attr_;
  VgaDac dac_;
  VgaExtensions ext_;
  uint8_t misc_ = 0x67;
  uint8_t status_reads_ = 0;
  uint64_t writes_ = 0;
};

}  // namespace host
