// A Machine in front of another that passes every call on: tests derive from
// it and override only the calls they log or answer themselves, so nothing
// they leave alone (resident blocks, far calls...) goes missing.
#pragma once

#include "pc/machine.h"

namespace test_support {

class ForwardingMachine : public pc::Machine {
 public:
  explicit ForwardingMachine(pc::Machine& target) : target_(target) {}

  void intr(uint8_t vector, pc::Regs& r) override { target_.intr(vector, r); }
  uint8_t in8(uint16_t port) override { return target_.in8(port); }
  void out8(uint16_t port, uint8_t value) override { target_.out8(port, value); }
  uint8_t peek8(pc::FarPtr at) override { return target_.peek8(at); }
  void poke8(pc::FarPtr at, uint8_t value) override { target_.poke8(at, value); }
  void read(pc::FarPtr from, std::span<uint8_t> to) override { target_.read(from, to); }
  void write(pc::FarPtr to, std::span<const uint8_t> from) override { target_.write(to, from); }
  pc::FarPtr scratch(uint16_t bytes) override { return target_.scratch(bytes); }
  pc::FarPtr resident(uint16_t bytes) override { return target_.resident(bytes); }
  void far_call(pc::FarPtr at, pc::Regs& r) override { target_.far_call(at, r); }
  void spin(uint32_t iterations) override { target_.spin(iterations); }
  void note(const pc::ScreenNote& n) override { target_.note(n); }
  bool failed_for_tests() override { return target_.failed_for_tests(); }

 protected:
  ~ForwardingMachine() = default;
  pc::Machine& target() { return target_; }

 private:
  pc::Machine& target_;
};

}  // namespace test_support
