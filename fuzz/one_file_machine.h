// A PC whose DOS has one file, the fuzz input: opening any name gives it,
// and reads, seeks and closes work on it. Enough for the programs' readers,
// which reach the file only through DOS calls (pc/dos_calls.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "pc/machine.h"

namespace fuzz {

class OneFileMachine : public pc::Machine {
 public:
  // The file that every open gives from now on.
  void set_file(std::span<const uint8_t> file) {
    file_ = file;
    position_ = 0;
    largest_read_ = 0;
  }

  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector != 0x21) return;
    r.set_carry(false);
    switch (r.ah()) {
      case 0x3D: position_ = 0; r.ax = kHandle; break;
      case 0x3E: break;
      case 0x3F: {
        largest_read_ = std::max<size_t>(largest_read_, r.cx);
        const size_t count = std::min<size_t>(r.cx, file_.size() - std::min(position_, file_.size()));
        write(pc::FarPtr{r.ds, r.dx}, file_.subspan(std::min(position_, file_.size()), count));
        position_ += count;
        r.ax = static_cast<uint16_t>(count);
        break;
      }
      case 0x42: {
        const int64_t offset = static_cast<int32_t>(static_cast<uint32_t>(r.cx) << 16 | r.dx);
        const int64_t base = r.al() == 0 ? 0 : r.al() == 1 ? static_cast<int64_t>(position_) : file_.size();
        if (base + offset < 0) {
          r.set_carry(true);
          r.ax = 0x19;  // seek error
          break;
        }
        position_ = static_cast<size_t>(base + offset);
        r.dx = static_cast<uint16_t>(position_ >> 16);
        r.ax = static_cast<uint16_t>(position_);
        break;
      }
      default: r.set_carry(true); r.ax = 1;  // function not supported
    }
  }
  // The most bytes one read asked for since the file was set.
  size_t largest_read() const { return largest_read_; }

  uint8_t in8(uint16_t) override { return 0xFF; }
  void out8(uint16_t, uint8_t) override {}
  uint8_t peek8(pc::FarPtr at) override { return memory_[at.linear() & kMask]; }
  void poke8(pc::FarPtr at, uint8_t value) override { memory_[at.linear() & kMask] = value; }
  void read(pc::FarPtr from, std::span<uint8_t> to) override {
    for (size_t i = 0; i < to.size(); ++i) to[i] = peek8(from + static_cast<uint16_t>(i));
  }
  void write(pc::FarPtr to, std::span<const uint8_t> from) override {
    for (size_t i = 0; i < from.size(); ++i) poke8(to + static_cast<uint16_t>(i), from[i]);
  }
  pc::FarPtr scratch(uint16_t) override { return pc::FarPtr{0x1000, 0}; }
  void far_call(pc::FarPtr, pc::Regs&) override {}
  void spin(uint32_t) override {}

 private:
  static constexpr uint16_t kHandle = 5;
  static constexpr uint32_t kMask = 0x1FFFF;  // 128 KB: the scratch buffer and what lies around it
  std::span<const uint8_t> file_;
  size_t position_ = 0;
  size_t largest_read_ = 0;
  std::array<uint8_t, kMask + 1> memory_{};
};

}  // namespace fuzz
