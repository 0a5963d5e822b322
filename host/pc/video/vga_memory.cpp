// The processor's access to video memory through the window: where the
// window lies (graphics controller memory map), which part of video memory
// it shows (the extension registers' window bases), and how an address
// reaches the planes (linear, chain 4, odd/even or planar with the latches,
// write modes, logical operations and bit mask).
#include "host/pc/video/vga.h"

#include <algorithm>

namespace host {

namespace {

struct Window {
  uint32_t start, size;
};

// Graphics controller misc bits 2-3.
constexpr std::array<Window, 4> kWindows{{
    {0xA0000, 0x20000},
    {0xA0000, 0x10000},
    {0xB0000, 0x08000},
    {0xB8000, 0x08000},
}};
constexpr uint8_t kBankedMap = 1;  // the 64 KB window at A0000h is the banked one

constexpr uint8_t kAReadable = 0x01, kAWritable = 0x02, kBReadable = 0x04, kBWritable = 0x08;

uint8_t rotate_right(uint8_t v, int n) {
  n &= 7;
  return n == 0 ? v : static_cast<uint8_t>((v >> n) | (v << (8 - n)));
}

uint8_t logic(uint8_t value, uint8_t latch, uint8_t function) {
  switch (function & 3) {
    case 1: return value & latch;
    case 2: return value | latch;
    case 3: return value ^ latch;
    default: return value;
  }
}

}  // namespace

void Vga::decode_access() {
  const Window w = kWindows[gfx_.memory_map()];
  window_start_ = w.start;
  window_size_ = w.size;

  banked_ = gfx_.memory_map() == kBankedMap;
  const uint8_t access = ext_.window_access();
  can_read_ = !banked_ || (access & (kAReadable | kBReadable)) != 0;
  can_write_ = !banked_ || (access & (kAWritable | kBWritable)) != 0;
  decode_window_bases();

  if (ext_.linear_access()) {
    read_path_ = write_path_ = Path::Linear;
  } else if (seq_.chain4()) {
    read_path_ = write_path_ = Path::Chain4;
  } else {
    read_path_ = gfx_.odd_even_reads() ? Path::OddEven : Path::Planar;
    write_path_ = seq_.odd_even_writes() ? Path::OddEven : Path::Planar;
  }
  decode_passages();
}

void Vga::decode_window_bases() {
  if (!banked_) {
    read_base_ = write_base_ = 0;
  } else {
    const uint8_t access = ext_.window_access();
    const uint32_t a = ext_.window_a_kb() << 10, b = ext_.window_b_kb() << 10;
    read_base_ = (access & kAReadable) ? a : b;
    write_base_ = (access & kAWritable) ? a : b;
  }
  decode_passages();
}

// The linear path reaches video memory byte for byte from the window base
// on, as far as the window or the memory goes (a banked window past the
// end of memory reaches nothing); the other paths go through the
// registers, so they have no passage.
void Vga::decode_passages() {
  const auto passage = [this](Path path, bool allowed, uint32_t base) {
    Passage p;
    if (path != Path::Linear || !allowed || base >= memory_bytes()) return p;
    p.memory = vram_.data() + base;
    p.begin = window_start_;
    p.end = window_start_ + std::min(window_size_, memory_bytes() - base);
    return p;
  };
  read_passage_ = passage(read_path_, can_read_, read_base_);
  write_passage_ = passage(write_path_, can_write_, write_base_);
}

// A banked window can lie past the end of video memory, wholly or in part
// (a window base the BIOS would not set, put there by a program or a
// card's own window function): there nothing answers, so reads float to
// FFh and writes are lost, and video memory never wraps around.
bool Vga::past_memory(uint32_t address, Path path) const {
  if (!banked_) return false;
  const uint32_t end = (path == Path::Linear || path == Path::Chain4) ? memory_bytes() : plane_bytes();
  return address >= end;
}

uint8_t Vga::video_read(uint32_t linear) {
  const uint32_t offset = linear - window_start_;
  if (offset >= window_size_ || !can_read_) return 0xFF;
  const uint32_t address = read_base_ + offset;
  if (past_memory(address, read_path_)) return 0xFF;
  switch (read_path_) {
    case Path::Linear: return vram_[address & memory_mask_];
    case Path::Chain4: return vram_[vram_index(address & 3, address & ~3u)];
    case Path::OddEven: {
      // Text modes: even addresses read plane 0 (characters), odd plane 1
      // (attributes); read map bit 1 picks planes 2/3 (the font).
      const uint32_t plane = (gfx_.read_map() & 0x02) | (address & 1);
      return vram_[vram_index(plane, address & ~1u)];
    }
    default: return planar_read(address);
  }
}

void Vga::video_write(uint32_t linear, uint8_t value) {
  ++writes_;
  const uint32_t offset = linear - window_start_;
  if (offset >= window_size_ || !can_write_) return;
  const uint32_t address = write_base_ + offset;
  if (past_memory(address, write_path_)) return;
  switch (write_path_) {
    case Path::Linear: vram_[address & memory_mask_] = value; return;
    case Path::Chain4: {
      const uint32_t plane = address & 3;
      if (seq_.map_mask() & (1u << plane)) vram_[vram_index(plane, address & ~3u)] = value;
      return;
    }
    case Path::OddEven: {
      // Each address reaches the enabled planes of its own parity.
      const uint8_t mask = seq_.map_mask();
      for (uint32_t plane = address & 1; plane < 4; plane += 2)
        if (mask & (1u << plane)) vram_[vram_index(plane, address & ~1u)] = value;
      return;
    }
    default: planar_write(address, value); return;
  }
}

// The packed VESA formats copy straight between the program and video
// memory; every other path goes byte by byte through the registers.
void Vga::video_read_block(uint32_t linear, std::span<uint8_t> to) {
  const uint32_t offset = linear - window_start_;
  if (read_path_ != Path::Linear || !can_read_ || offset >= window_size_ || to.size() > window_size_ - offset ||
      past_memory(static_cast<uint32_t>(read_base_ + offset + to.size() - 1), read_path_)) {
    for (size_t i = 0; i < to.size(); ++i) to[i] = video_read(static_cast<uint32_t>(linear + i));
    return;
  }
  uint32_t address = read_base_ + offset;
  for (size_t done = 0; done < to.size();) {
    address &= memory_mask_;
    const size_t n = std::min<size_t>(to.size() - done, memory_bytes() - address);
    std::copy_n(vram_.data() + address, n, to.begin() + static_cast<std::ptrdiff_t>(done));
    done += n;
    address += static_cast<uint32_t>(n);
  }
}

void Vga::video_write_block(uint32_t linear, std::span<const uint8_t> from) {
  ++writes_;
  const uint32_t offset = linear - window_start_;
  if (write_path_ == Path::OddEven && can_write_ && offset < window_size_ && from.size() <= window_size_ - offset) {
    odd_even_write_block(write_base_ + offset, from);
    return;
  }
  if (write_path_ != Path::Linear || !can_write_ || offset >= window_size_ || from.size() > window_size_ - offset ||
      past_memory(static_cast<uint32_t>(write_base_ + offset + from.size() - 1), write_path_)) {
    for (size_t i = 0; i < from.size(); ++i) video_write(static_cast<uint32_t>(linear + i), from[i]);
    return;
  }
  uint32_t address = write_base_ + offset;
  for (size_t done = 0; done < from.size();) {
    address &= memory_mask_;
    const size_t n = std::min<size_t>(from.size() - done, memory_bytes() - address);
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(done), n, vram_.data() + address);
    done += n;
    address += static_cast<uint32_t>(n);
  }
}

// The text modes' rows of characters and attributes: what video_write
// does for each byte, with the registers looked at once for the run.
void Vga::odd_even_write_block(uint32_t address, std::span<const uint8_t> from) {
  const uint8_t mask = seq_.map_mask();
  const uint32_t end = banked_ ? plane_bytes() : UINT32_MAX;  // past it a banked window reaches nothing
  for (size_t i = 0; i < from.size() && address < end; ++i, ++address) {
    const uint32_t even = address & ~1u;
    for (uint32_t plane = address & 1; plane < 4; plane += 2)
      if (mask & (1u << plane)) vram_[vram_index(plane, even)] = from[i];
  }
}

uint8_t Vga::planar_read(uint32_t offset) {
  for (uint32_t p = 0; p < 4; ++p) latches_[p] = vram_[vram_index(p, offset)];
  if (!gfx_.read_mode_compare()) return latches_[gfx_.read_map()];
  // Read mode 1: a bit is set where every plane that counts matches the
  // colour compare register.
  const uint8_t compare = gfx_.reg(VgaGraphics::kColourCompare);
  const uint8_t care = gfx_.reg(VgaGraphics::kColourDontCare);
  uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if (!(care & (1 << p))) continue;
    const uint8_t want = (compare & (1 << p)) ? 0xFF : 0x00;
    result &= static_cast<uint8_t>(~(latches_[static_cast<size_t>(p)] ^ want));
  }
  return result;
}

void Vga::planar_write(uint32_t offset, uint8_t value) {
  const uint8_t rotate = gfx_.reg(VgaGraphics::kRotate);
  const uint8_t function = static_cast<uint8_t>(rotate >> 3);
  const uint8_t set_reset = gfx_.reg(VgaGraphics::kSetReset);
  const uint8_t enable = gfx_.reg(VgaGraphics::kEnableSetReset);
  const uint8_t bit_mask = gfx_.reg(VgaGraphics::kBitMask);
  const uint8_t mask = seq_.map_mask();
  const uint8_t rotated = rotate_right(value, rotate & 7);
  for (uint32_t p = 0; p < 4; ++p) {
    if (!(mask & (1u << p))) continue;
    const uint8_t latch = latches_[p];
    const uint8_t sr = (set_reset & (1u << p)) ? 0xFF : 0x00;
    uint8_t data = 0;
    uint8_t bits = bit_mask;
    switch (gfx_.write_mode()) {
      case 0: data = logic((enable & (1u << p)) ? sr : rotated, latch, function); break;
      case 1:
        data = latch;
        bits = 0xFF;
        break;
      case 2: data = logic((value & (1u << p)) ? 0xFF : 0x00, latch, function); break;
      default:
        data = logic(sr, latch, function);
        bits = static_cast<uint8_t>(bit_mask & rotated);
        break;
    }
    uint8_t& cell = vram_[vram_index(p, offset)];
    cell = static_cast<uint8_t>((data & bits) | (latch & ~bits));
  }
}

}  // namespace host
