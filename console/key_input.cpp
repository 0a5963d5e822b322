/*
 * Turns BIOS keystrokes into single int codes and times waits by the BIOS tick count. The polling
 * calls all go through bios_key_now, which tests before it takes and so returns at once when
 * nothing is waiting; key_within repeats that poll against the clock, while key_wait lets the BIOS
 * block. stuff_keys works the other way, emptying the type-ahead and then filling it.
 */
#include "console/key_input.h"
#include "pc/interrupts.h"

#include <array>

namespace console {

namespace {

using pc::kKeyboard;
using pc::kClock;

struct ExtendedKey {
  uint8_t scan;
  int code;
};

// Extended keys with a code of their own; the others become 256 + scan code.
constexpr std::array<ExtendedKey, 20> kExtendedKeys{{
    {0x48, key::kUp},   {0x50, key::kDown}, {0x4B, key::kLeft},  {0x4D, key::kRight},
    {0x47, key::kHome}, {0x4F, key::kEnd},  {0x49, key::kPgUp},  {0x51, key::kPgDn},
    {0x52, key::kIns},  {0x53, key::kDel},  {0x3B, key::kF1},    {0x3C, -1},
    {0x3D, -2},         {0x3E, -3},         {0x3F, -4},          {0x40, -5},
    {0x41, -6},         {0x42, -7},         {0x43, -8},          {0x44, -9},
}};

}  // namespace

// 0x4800 has character 0 and scan 0x48, found in the table as key::kUp; 0x0F00 is not in the table
// and gives 256 + 15 = 271, key::kShiftTab.
int logical_key(uint16_t bios_key) {
  const auto character = static_cast<uint8_t>(bios_key);
  if (character != 0) return character;
  const auto scan = static_cast<uint8_t>(bios_key >> 8);
  for (const ExtendedKey& k : kExtendedKeys)
    if (k.scan == scan) return k.code;
  return 256 + scan;
}

std::optional<uint16_t> bios_key_now(pc::Machine& m) {
  pc::Regs r;
  r.ax = 0x0100;
  m.intr(kKeyboard, r);
  // AH=01h sets the zero flag when no key waits and leaves a waiting key in place, so the AH=00h
  // call below cannot block.
  if (r.zero()) return std::nullopt;
  r = pc::Regs{};
  m.intr(kKeyboard, r);  // AH=00h takes the key that is waiting
  return r.ax;
}

int key_now(pc::Machine& m) {
  const std::optional<uint16_t> k = bios_key_now(m);
  return k ? logical_key(*k) : key::kNone;
}

uint32_t bios_ticks(pc::Machine& m) {
  pc::Regs r;
  r.ax = 0x0000;
  m.intr(kClock, r);
  return (static_cast<uint32_t>(r.cx) << 16) | r.dx;
}

int key_within(pc::Machine& m, uint32_t ticks) {
  const uint32_t start = bios_ticks(m);
  for (;;) {
    // The key is polled before the time is checked, so even `ticks` of 0 takes a key already
    // waiting.
    const int k = key_now(m);
    if (k != key::kNone) return k;
    // Across midnight, a start of 0x1800A0 and a reading of 0x10 give 0x10 + 0x1800B0 - 0x1800A0 =
    // 32 ticks.
    const uint32_t now = bios_ticks(m);
    // The count starts again at midnight.
    const uint32_t elapsed = now >= start ? now - start : now + kTicksPerDay - start;
    if (elapsed >= ticks) return key::kNone;
  }
}

int key_wait(pc::Machine& m) {
  pc::Regs r;
  r.ax = 0x0000;  // AH=00h waits for a keystroke
  m.intr(kKeyboard, r);
  return logical_key(r.ax);
}

void discard_keys(pc::Machine& m) {
  while (bios_key_now(m)) {
  }
}

std::size_t stuff_keys(pc::Machine& m, std::string_view text) {
  discard_keys(m);
  std::size_t stored = 0;
  for (char c : text) {
    pc::Regs r;
    r.ax = 0x0500;  // AH=05h: CH scan code (none), CL character
    // The cast through uint8_t keeps characters above 127 from sign-extending into CH.
    r.cx = static_cast<uint8_t>(c);
    m.intr(kKeyboard, r);
    if (r.al() != 0) break;  // the buffer is full
    ++stored;
  }
  return stored;
}

}  // namespace console
