// A Machine in front of another that stops the program dead at its Nth DOS
// file call, before the call is made, as a crash or a power cut would: the
// call and everything after it never happen. Tests stop a rewrite at each
// of its steps in turn and then start again over what it left.
#pragma once

#include <cstdint>

#include "tests/support/forwarding_machine.h"

namespace test_support {

// Thrown in place of the call the program was stopped at.
struct Crashed {};

class CrashingMachine final : public ForwardingMachine {
 public:
  // `crash_at` counts from 1; 0 never crashes (to count the calls).
  CrashingMachine(pc::Machine& target, uint32_t crash_at) : ForwardingMachine(target), crash_at_(crash_at) {}

  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x21 && is_file_call(r.ah()) && ++calls_ == crash_at_) throw Crashed{};
    target().intr(vector, r);
  }
  uint32_t calls() const { return calls_; }

 private:
  // Create, open, close, read, write, delete, seek, attributes, rename, commit.
  static bool is_file_call(uint8_t ah) {
    return (ah >= 0x3C && ah <= 0x43) || ah == 0x56 || ah == 0x68;
  }

  uint32_t crash_at_;
  uint32_t calls_ = 0;
};

}  // namespace test_support
