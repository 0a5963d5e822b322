#include "host/pc/bios/timer_bios.h"

#include "host/pc/bios/bda.h"
#include "host/pc/machine/memory.h"

namespace host {

namespace {
uint32_t read32(Memory& m, uint32_t at) { return m.read16(at) | static_cast<uint32_t>(m.read16(at + 2)) << 16; }
void write32(Memory& m, uint32_t at, uint32_t v) {
  m.write16(at, static_cast<uint16_t>(v));
  m.write16(at + 2, static_cast<uint16_t>(v >> 16));
}
}  // namespace

// The count lives in memory, as the timer interrupt keeps it: a program
// that sets it (INT 1Ah AH=01h or a plain write) is counted on from there.
void BiosTimer::advance(uint32_t ticks) {
  const uint32_t at = bda::at(bda::kTicks);
  uint64_t count = read32(memory_, at) + static_cast<uint64_t>(ticks);
  if (count >= bda::kTicksPerDay) {
    count %= bda::kTicksPerDay;
    *memory_.ram(bda::at(bda::kMidnight)) = 1;
  }
  write32(memory_, at, static_cast<uint32_t>(count));
}

void BiosTimer::int1a(pc::Regs& r) {
  switch (r.ah()) {
    case 0x00: {
      const uint32_t count = read32(memory_, bda::at(bda::kTicks));
      r.cx = static_cast<uint16_t>(count >> 16);
      r.dx = static_cast<uint16_t>(count);
      r.set_al(*memory_.ram(bda::at(bda::kMidnight)));
      *memory_.ram(bda::at(bda::kMidnight)) = 0;
      break;
    }
    case 0x01:
      write32(memory_, bda::at(bda::kTicks), (static_cast<uint32_t>(r.cx) << 16 | r.dx) % bda::kTicksPerDay);
      *memory_.ram(bda::at(bda::kMidnight)) = 0;
      break;
    default: break;
  }
}

}  // namespace host
