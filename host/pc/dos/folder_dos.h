// The emulated DOS over the data folder on its own, as a Machine: for host
// code that works on the folder's files before or beside a program run (the
// simulated driver loading its settings file), so that it goes through the
// same DOS calls, the same path resolver and the same shared routines as
// the programs do. Only INT 21h answers; its console output goes nowhere.
// No virtual time is charged: the PC the program runs on never sees it.
#pragma once

#include <filesystem>

#include "host/pc/dos/dos.h"
#include "host/pc/machine/memory.h"
#include "pc/machine.h"

namespace host {

class FolderDos final : public pc::Machine {
 public:
  explicit FolderDos(const std::filesystem::path& drive_c);

  void intr(uint8_t vector, pc::Regs& r) override;
  uint8_t in8(uint16_t) override { return 0xFF; }
  void out8(uint16_t, uint8_t) override {}
  uint8_t peek8(pc::FarPtr at) override { return memory_.read8(at.linear()); }
  void poke8(pc::FarPtr at, uint8_t value) override { memory_.write8(at.linear(), value); }
  void read(pc::FarPtr from, std::span<uint8_t> to) override { memory_.read(from.linear(), to); }
  void write(pc::FarPtr to, std::span<const uint8_t> from) override { memory_.write(to.linear(), from); }
  pc::FarPtr scratch(uint16_t) override { return pc::FarPtr{kScratchSegment, 0}; }
  void far_call(pc::FarPtr, pc::Regs&) override {}
  void spin(uint32_t) override {}

 private:
  static constexpr uint16_t kScratchSegment = 0x1000;

  Memory memory_;
  Dos dos_;
};

}  // namespace host
