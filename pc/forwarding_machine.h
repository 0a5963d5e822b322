// A Machine in front of another that passes every call on: tests and test
// tools derive from it and override only the calls they log or answer
// themselves, so nothing they leave alone (resident blocks, far calls...)
// goes missing.
#pragma once

#include "pc/machine.h"

namespace pc {

class ForwardingMachine : public Machine {
 public:
  explicit ForwardingMachine(Machine& target) : target_(target) {}

  void intr(uint8_t vector, Regs& r) override { target_.intr(vector, r); }
  uint8_t in8(uint16_t port) override { return target_.in8(port); }
  void out8(uint16_t port, uint8_t value) override { target_.out8(port, value); }
  uint8_t peek8(FarPtr at) override { return target_.peek8(at); }
  void poke8(FarPtr at, uint8_t value) override { target_.poke8(at, value); }
  void read(FarPtr from, std::span<uint8_t> to) override { target_.read(from, to); }
  void write(FarPtr to, std::span<const uint8_t> from) override { target_.write(to, from); }
  FarPtr scratch(uint16_t bytes) override { return target_.scratch(bytes); }
  FarPtr resident(uint16_t bytes) override { return target_.resident(bytes); }
  void far_call(FarPtr at, Regs& r) override { target_.far_call(at, r); }
  void spin(uint32_t iterations) override { target_.spin(iterations); }
  void note(const ScreenNote& n) override { target_.note(n); }
  bool failed_for_tests() override { return target_.failed_for_tests(); }

 protected:
  ~ForwardingMachine() = default;
  Machine& target() { return target_; }

 private:
  Machine& target_;
};

}  // namespace pc
