// Keyboard input as the programs' loops see it: logical key codes, read
// without waiting or within a number of BIOS clock ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/machine.h"

namespace console {

// Logical key codes. A key whose BIOS character byte is not 0 is that byte;
// other extended keys are 256 + scan code, except those named here.
namespace key {
inline constexpr int kNone = 0;
inline constexpr int kHome = 1;
inline constexpr int kPgDn = 3;
inline constexpr int kRight = 4;
inline constexpr int kUp = 5;
inline constexpr int kEnd = 6;
inline constexpr int kDel = 7;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kPgUp = 18;
inline constexpr int kLeft = 19;
inline constexpr int kIns = 22;
inline constexpr int kDown = 24;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 28;
inline constexpr int kSpace = 32;
inline constexpr int kShiftTab = 271;
// F2..F10 are -1..-9.
constexpr int function_key(int n) { return n == 1 ? kF1 : 1 - n; }
}  // namespace key

// BIOS keystroke (scan code high, character low) to logical key code.
int logical_key(uint16_t bios_key);

// The next keystroke as the BIOS hands it out, taken from the type-ahead,
// or nothing when none is waiting.
std::optional<uint16_t> bios_key_now(pc::Machine& m);
// Logical code of a waiting key, taken; key::kNone when there is none.
int key_now(pc::Machine& m);
// Waits up to `ticks` BIOS clock ticks (18.2 a second) for a key and takes
// it; key::kNone when the time ran out.
int key_within(pc::Machine& m, uint32_t ticks);
// Waits for a key without a time limit and takes it.
int key_wait(pc::Machine& m);
// Drops every keystroke waiting in the type-ahead.
void discard_keys(pc::Machine& m);
// Puts the characters of `text` in the type-ahead in place of whatever was
// waiting there, so that they are read next, as if typed. Returns how many
// went in (the BIOS buffer holds 15 keystrokes).
std::size_t stuff_keys(pc::Machine& m, std::string_view text);

// BIOS tick count since midnight (INT 1Ah AH=00h).
uint32_t bios_ticks(pc::Machine& m);
inline constexpr uint32_t kTicksPerDay = 0x1800B0;
inline constexpr uint32_t kTicksPerSecond = 18;

}  // namespace console
