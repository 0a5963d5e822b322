// A Machine in front of the emulated PC that keeps a log of the interrupts
// and port writes going through it, for tests that check how a routine
// talks to the PC and not only what came of it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "host/pc/emulated_pc.h"
#include "pc/machine.h"

namespace core_test {

class RecordingMachine final : public pc::Machine {
 public:
  struct Interrupt {
    uint8_t vector;
    pc::Regs in, out;
  };
  struct PortAccess {
    uint16_t port;
    uint8_t value;
    bool write;
  };

  explicit RecordingMachine(host::EmulatedPc& pc) : pc_(pc) {}

  void intr(uint8_t vector, pc::Regs& r) override {
    const pc::Regs in = r;
    pc_.intr(vector, r);
    interrupts.push_back({vector, in, r});
  }
  uint8_t in8(uint16_t port) override {
    const uint8_t v = pc_.in8(port);
    ports.push_back({port, v, false});
    return v;
  }
  void out8(uint16_t port, uint8_t value) override {
    ports.push_back({port, value, true});
    pc_.out8(port, value);
  }
  uint8_t peek8(pc::FarPtr at) override { return pc_.peek8(at); }
  void poke8(pc::FarPtr at, uint8_t v) override { pc_.poke8(at, v); }
  void read(pc::FarPtr from, std::span<uint8_t> to) override { pc_.read(from, to); }
  void write(pc::FarPtr to, std::span<const uint8_t> from) override { pc_.write(to, from); }
  pc::FarPtr scratch(uint16_t bytes) override { return pc_.scratch(bytes); }
  void far_call(pc::FarPtr at, pc::Regs& r) override { pc_.far_call(at, r); }
  void spin(uint32_t iterations) override {
    spins.push_back(iterations);
    pc_.spin(iterations);
  }

  // Interrupts on `vector` with AH = `ah`.
  std::vector<Interrupt> calls(uint8_t vector, uint8_t ah) const {
    std::vector<Interrupt> found;
    for (const Interrupt& i : interrupts)
      if (i.vector == vector && i.in.ah() == ah) found.push_back(i);
    return found;
  }

  std::vector<Interrupt> interrupts;
  std::vector<PortAccess> ports;
  std::vector<uint32_t> spins;

 private:
  host::EmulatedPc& pc_;
};

}  // namespace core_test
