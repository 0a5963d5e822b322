// Conventional memory, the BIOS data area and the video window. Reads and
// writes between A0000h and BFFFFh go to the video adapter, which owns its
// memory (planes) as a real VGA does.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "host/pc/machine/zero_pages.h"

namespace host {

class VideoMemory {
 public:
  virtual ~VideoMemory() = default;
  virtual uint8_t video_read(uint32_t linear) = 0;  // linear in A0000h..BFFFFh
  virtual void video_write(uint32_t linear, uint8_t value) = 0;
  // Runs of bytes, all within A0000h..BFFFFh: byte by byte unless the
  // adapter has a quicker way.
  virtual void video_read_block(uint32_t linear, std::span<uint8_t> to) {
    for (size_t i = 0; i < to.size(); ++i) to[i] = video_read(static_cast<uint32_t>(linear + i));
  }
  virtual void video_write_block(uint32_t linear, std::span<const uint8_t> from) {
    for (size_t i = 0; i < from.size(); ++i) video_write(static_cast<uint32_t>(linear + i), from[i]);
  }

  // A run of bytes that lies wholly in the passage (below) is copied here,
  // with no virtual call and no look at the registers: the banked drawing
  // of the packed VESA modes writes one short run after another. False:
  // the run is not in the passage and nothing was done.
  bool read_through(uint32_t linear, std::span<uint8_t> to) const {
    if (!read_passage_.holds(linear, to.size())) return false;
    std::memmove(to.data(), read_passage_.memory + (linear - read_passage_.begin), to.size());
    return true;
  }
  bool write_through(uint32_t linear, std::span<const uint8_t> from) {
    if (!write_passage_.holds(linear, from.size())) return false;
    std::memmove(write_passage_.memory + (linear - write_passage_.begin), from.data(), from.size());
    ++passage_writes_;
    return true;
  }

 protected:
  // Where the window's addresses [begin, end) are plain bytes of video
  // memory from `memory` on, as the adapter's registers stand; the adapter
  // sets it again whenever they change (none: begin == end).
  struct Passage {
    uint8_t* memory = nullptr;
    uint32_t begin = 0, end = 0;
    bool holds(uint32_t linear, size_t bytes) const {
      return linear - begin < end - begin && bytes <= end - linear;
    }
  };
  Passage read_passage_, write_passage_;
  // Writes that went through the passage, for the adapter's count of writes.
  uint64_t passage_writes_ = 0;
};

class Memory {
 public:
  static constexpr uint32_t kSize = 0x110000;  // 1 MB and the 64 KB above it (segment FFFFh)
  static constexpr uint32_t kVideoBegin = 0xA0000;
  static constexpr uint32_t kVideoEnd = 0xC0000;

  Memory();

  void attach_video(VideoMemory* video) { video_ = video; }

  uint8_t read8(uint32_t linear);
  void write8(uint32_t linear, uint8_t value);
  uint16_t read16(uint32_t linear) { return static_cast<uint16_t>(read8(linear) | (read8(linear + 1) << 8)); }
  void write16(uint32_t linear, uint16_t value) {
    write8(linear, static_cast<uint8_t>(value));
    write8(linear + 1, static_cast<uint8_t>(value >> 8));
  }
  // Runs of bytes: the one wholly inside the video window's passage at once,
  // others a piece at a time (plain RAM, the video window, the ROM).
  void read(uint32_t linear, std::span<uint8_t> to) {
    if (!video_ || !video_->read_through(linear, to)) read_pieces(linear, to);
  }
  void write(uint32_t linear, std::span<const uint8_t> from) {
    if (!video_ || !video_->write_through(linear, from)) write_pieces(linear, from);
  }

  // Plain RAM, bypassing the video window (BIOS data area, driver memory...).
  // Writes through it are not counted (below).
  uint8_t* ram(uint32_t linear) { return &ram_[linear % kSize]; }

  // The writes into one range of RAM through write8 and write: a resident
  // driver keeps what it decoded from its block there and decodes it again
  // only when the count moved, whoever wrote (the program, DOS reading a
  // file into it). One range; a new call replaces it.
  void count_writes(uint32_t linear, uint32_t bytes) {
    counted_begin_ = linear;
    counted_bytes_ = bytes;
  }
  uint64_t counted_writes() const { return counted_writes_; }

 private:
  void read_pieces(uint32_t linear, std::span<uint8_t> to);
  void write_pieces(uint32_t linear, std::span<const uint8_t> from);

  ZeroPages ram_;  // written pages only
  VideoMemory* video_ = nullptr;
  uint32_t counted_begin_ = 0, counted_bytes_ = 0;
  uint64_t counted_writes_ = 0;
};

}  // namespace host
