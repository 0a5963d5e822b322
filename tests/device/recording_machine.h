// A Machine in front of the emulated PC that keeps a log of the interrupts
// and port writes going through it, for tests that check how a routine
// talks to the PC and not only what came of it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "host/pc/machine/emulated_pc.h"
#include "pc/forwarding_machine.h"
#include "pc/machine.h"

namespace core_test {

class RecordingMachine final : public pc::ForwardingMachine {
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

  explicit RecordingMachine(host::EmulatedPc& pc) : ForwardingMachine(pc) {}

  void intr(uint8_t vector, pc::Regs& r) override {
    const pc::Regs in = r;
    target().intr(vector, r);
    interrupts.push_back({vector, in, r});
  }
  uint8_t in8(uint16_t port) override {
    const uint8_t v = target().in8(port);
    ports.push_back({port, v, false});
    return v;
  }
  void out8(uint16_t port, uint8_t value) override {
    ports.push_back({port, value, true});
    target().out8(port, value);
  }
  void spin(uint32_t iterations) override {
    spins.push_back(iterations);
    target().spin(iterations);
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
};

}  // namespace core_test
