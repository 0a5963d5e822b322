// The register file behind an index port and a data port, as the VGA's
// sequencer, graphics controller and CRT controller each have: the index
// selects a register, the data port reads or writes it, an index past the
// last register reads 0 and takes no write.
#pragma once

#include <array>
#include <cstdint>

namespace host {

template <uint8_t Count>
class VgaRegisterFile {
 public:
  static constexpr uint8_t kRegisters = Count;

  void out_index(uint8_t value) { index_ = value; }
  uint8_t in_index() const { return index_; }
  void out_data(uint8_t value) {
    if (index_ < kRegisters) regs_[index_] = value;
  }
  uint8_t in_data() const { return reg(index_); }
  uint8_t reg(uint8_t index) const { return index < kRegisters ? regs_[index] : 0; }

 protected:
  std::array<uint8_t, kRegisters> regs_{};
  uint8_t index_ = 0;
};

}  // namespace host
