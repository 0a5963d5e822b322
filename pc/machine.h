// The one door from the programs to the PC: software interrupts, ports,
// far memory and the VBE window function. The same interface serves the
// emulated PC on the host and real hardware under DOS.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pc {

// Carry flag in Regs::flags; zero flag as INT 16h AH=01h reports "no key".
inline constexpr uint16_t kCarryFlag = 0x0001;
inline constexpr uint16_t kZeroFlag = 0x0040;

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0, flags = 0;

  constexpr uint8_t al() const { return static_cast<uint8_t>(ax); }
  constexpr uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  constexpr uint8_t bl() const { return static_cast<uint8_t>(bx); }
  constexpr uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
  constexpr uint8_t cl() const { return static_cast<uint8_t>(cx); }
  constexpr uint8_t ch() const { return static_cast<uint8_t>(cx >> 8); }
  constexpr uint8_t dl() const { return static_cast<uint8_t>(dx); }
  constexpr uint8_t dh() const { return static_cast<uint8_t>(dx >> 8); }

  constexpr void set_al(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  constexpr void set_ah(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  constexpr void set_bl(uint8_t v) { bx = static_cast<uint16_t>((bx & 0xFF00) | v); }
  constexpr void set_bh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
  constexpr void set_cl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
  constexpr void set_ch(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
  constexpr void set_dl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }
  constexpr void set_dh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }

  constexpr bool carry() const { return (flags & kCarryFlag) != 0; }
  constexpr bool zero() const { return (flags & kZeroFlag) != 0; }
  constexpr void set_carry(bool on) { flags = static_cast<uint16_t>(on ? (flags | kCarryFlag) : (flags & ~kCarryFlag)); }
  constexpr void set_zero(bool on) { flags = static_cast<uint16_t>(on ? (flags | kZeroFlag) : (flags & ~kZeroFlag)); }
};

struct FarPtr {
  uint16_t seg = 0, off = 0;

  constexpr uint32_t linear() const { return (static_cast<uint32_t>(seg) << 4) + off; }
  constexpr FarPtr operator+(uint16_t n) const { return FarPtr{seg, static_cast<uint16_t>(off + n)}; }
  constexpr bool is_null() const { return seg == 0 && off == 0; }
  friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

// What a program tells the display about something it drew as pixels, which
// the pixels alone do not tell back: a line of text, or a calibration
// target and where its centre is. The host keeps a record of the notes for
// its frontends and scripts; real DOS has no one to tell and ignores them,
// so a note never changes what the program does or shows.
struct ScreenNote {
  enum class Kind : uint8_t {
    kText,        // `text` drawn from (x, y), the top-left pixel of its first cell
    kTarget,      // a target whose centre is (x, y)
    kTargetGone,  // the target centred at (x, y) was erased
  };
  Kind kind = Kind::kText;
  bool cells = false;  // x and y count character cells (a target's centre: the corner above-left of cell x, y), not pixels
  int16_t x = 0, y = 0;
  // A text: one character's advance across (glyph width plus gap) and the
  // glyph's height, in pixels. A target: its half width and half height,
  // in the unit of x and y, so its box is (x - width, y - height) to
  // (x + width, y + height).
  uint8_t width = 0, height = 0;
  uint8_t colour = 0;  // a text's foreground
  std::string_view text;
};

class Machine {
 public:
  virtual void intr(uint8_t vector, Regs&) = 0;  // INT 10h, 16h, 1Ah, 21h, 33h
  virtual uint8_t in8(uint16_t port) = 0;
  virtual void out8(uint16_t port, uint8_t value) = 0;
  virtual uint8_t peek8(FarPtr) = 0;
  virtual void poke8(FarPtr, uint8_t value) = 0;
  virtual void read(FarPtr from, std::span<uint8_t> to) = 0;         // PC memory to the program
  virtual void write(FarPtr to, std::span<const uint8_t> from) = 0;  // the program to PC memory
  // A buffer in PC memory for calls that pass data through DS:DX, ES:DI...
  // It holds at least `bytes` bytes (at most kScratchBytes) and stays valid
  // until the next scratch() call: one buffer at a time.
  virtual FarPtr scratch(uint16_t bytes) = 0;
  virtual void far_call(FarPtr, Regs&) = 0;  // the VBE window function
  // PC memory that stays the program's own for the whole run, for data the
  // BIOS goes on reading after the call that handed it over (a font it draws
  // characters with). At least `bytes` long (at most kResidentBytes) and the
  // same block at every call. A null pointer: this PC has none to give, and
  // what needs it is left undone.
  virtual FarPtr resident(uint16_t bytes) {
    (void)bytes;
    return FarPtr{};
  }
  // A decrement-and-branch loop run `iterations` times: the only way the
  // programs wait without the BIOS clock (tone lengths). On the host it
  // costs virtual time instead of burning the CPU.
  virtual void spin(uint32_t iterations) = 0;
  // A note for the display (see ScreenNote); nothing where no one keeps them.
  virtual void note(const ScreenNote& note) { (void)note; }
  // Whether the last DOS call failed only because this PC was told to fail
  // it, for tests of the error handler (the host launcher's --fault flag, a
  // test build of a DOS program): the program takes such a failure to its
  // handler where a real one goes on without a word. Never on an ordinary PC.
  virtual bool failed_for_tests() { return false; }

  static constexpr uint16_t kScratchBytes = 0x8000;
  static constexpr uint16_t kResidentBytes = 0x1000;

 protected:
  ~Machine() = default;
};

// A little-endian word of PC memory (the BIOS data area's counts and
// offsets, the fields of a VESA information block).
inline uint16_t peek16(Machine& m, FarPtr at) { return static_cast<uint16_t>(m.peek8(at) | m.peek8(at + 1) << 8); }

}  // namespace pc
