// The PC interface on a real PC under DOS: software interrupts, ports and
// far memory straight to the hardware, and the scratch buffer in the
// program's own data segment, where DOS and the BIOS read and fill it.
#pragma once

#include <cstdint>
#include <span>

#include "pc/machine.h"

namespace dos {

// A program that changes one of the calls derives its own final machine
// from this; nothing is ever deleted through a pointer to it.
class DosMachineBase : public pc::Machine {
 public:
  void intr(uint8_t vector, pc::Regs& r) override;
  uint8_t in8(uint16_t port) override;
  void out8(uint16_t port, uint8_t value) override;
  uint8_t peek8(pc::FarPtr at) override;
  void poke8(pc::FarPtr at, uint8_t value) override;
  void read(pc::FarPtr from, std::span<uint8_t> to) override;
  void write(pc::FarPtr to, std::span<const uint8_t> from) override;
  pc::FarPtr scratch(uint16_t bytes) override;
  pc::FarPtr resident(uint16_t bytes) override;
  void far_call(pc::FarPtr target, pc::Regs& r) override;
  void spin(uint32_t iterations) override;

 protected:
  ~DosMachineBase() = default;
};

class DosMachine final : public DosMachineBase {};

// The program's data segment (= SS = ES), and the far address of an object in it.
uint16_t data_segment();
pc::FarPtr far_address_of(const void* object);

// The program's code segment, and the offset of a routine or of a variable
// kept in it (by the assembly entries of the resident tools).
uint16_t code_segment();
uint16_t code_offset(const void* symbol);

}  // namespace dos
