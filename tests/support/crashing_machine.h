// A Machine in front of another that stops the program dead at its Nth DOS
// file call, before the call is made, as a crash or a power cut would: the
// call and everything after it never happen. Or, failing instead, answers
// that one call with "access denied" and lets the program go on. Or, killed,
// ends the whole process there and then, as a kill does: nothing unwinds,
// no destructor runs (tests run that in a child process). Tests stop, fail
// or kill a rewrite at each of its steps in turn and then start again over
// what it left.
#pragma once

#include <unistd.h>

#include <cstdint>

#include "pc/forwarding_machine.h"

namespace test_support {

// Thrown in place of the call the program was stopped at.
struct Crashed {};

class CrashingMachine final : public pc::ForwardingMachine {
 public:
  enum class Mode { kStop, kFail, kKill };

  // The status of a process killed at its call.
  static constexpr int kKilledStatus = 86;

  // `crash_at` counts from 1; 0 never crashes (to count the calls).
  CrashingMachine(pc::Machine& target, uint32_t crash_at, Mode mode = Mode::kStop)
      : ForwardingMachine(target), crash_at_(crash_at), mode_(mode) {}

  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x21 && is_file_call(r.ah()) && ++calls_ == crash_at_) {
      if (mode_ == Mode::kStop) throw Crashed{};
      if (mode_ == Mode::kKill) ::_exit(kKilledStatus);
      r.ax = kAccessDenied;
      r.set_carry(true);
      return;
    }
    target().intr(vector, r);
  }
  uint32_t calls() const { return calls_; }

 private:
  // Create, open, close, read, write, delete, seek, attributes, rename, commit.
  static bool is_file_call(uint8_t ah) {
    return (ah >= 0x3C && ah <= 0x43) || ah == 0x56 || ah == 0x68;
  }

  static constexpr uint16_t kAccessDenied = 5;

  uint32_t crash_at_;
  Mode mode_;
  uint32_t calls_ = 0;
};

}  // namespace test_support
