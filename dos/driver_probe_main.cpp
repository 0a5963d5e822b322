// DRVPROBE.EXE: calls the touch driver's extension functions on INT 33h and
// writes each answer as a line, for testing a driver (TOUCHDRV or the real
// one) from a batch file. Steps, from the command line:
//   id              8000h:  "id AX BX CX DX"
//   at X Y          mouse function 4 to (X, Y), then 8003h: "raw CX DX BX"
//   raw             8003h where the pointer is
//   set C V1 V2 V3  8005h with BX C, DX V1, CX V2, SI V3: "set AX SI DI"
//   block           8006h: "block AX" and the block's first 12 bytes, then
//                   the record in force (6 words) and the path area's text
//   status          mouse function 3: "status BX CX DX"
//   reset           mouse function 0: "reset AX BX"
//   ticks N         nothing for N BIOS clock ticks
//   click N         function 3 polled until the left button goes down (for
//                   at most N clock ticks), then until it comes up: "click
//                   T", the clock ticks it stayed down for the polls, or
//                   "click none"
//   mode N          sets BIOS video mode N (INT 10h AH=0)
// Numbers are decimal on the command line and hexadecimal in the answers.
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "console/fixed_text.h"
#include "dos/command_words.h"
#include "dos/dos_machine.h"
#include "dos/real_mode_calls.h"
#include "pc/bios_data.h"
#include "pc/dos_calls.h"
#include "pc/interrupts.h"

namespace {

using console::FixedText;
using Line = FixedText<200>;

using pc::kMouse;

void say(pc::Machine& m, const Line& line) {
  Line text(line);
  text.append("\r\n");
  pc::dos_write(m, pc::kStdOut, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Line& hex(Line& line, uint32_t value, int digits) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  line.append(' ');
  for (int i = digits - 1; i >= 0; --i) line.append(kDigits[(value >> (4 * i)) & 0xF]);
  return line;
}

// The registers a mouse function gives back for `r`.
pc::Regs mouse(pc::Machine& m, pc::Regs r) {
  m.intr(kMouse, r);
  return r;
}
pc::Regs mouse(pc::Machine& m, uint16_t function) {
  pc::Regs r;
  r.ax = function;
  return mouse(m, r);
}

// "NAME W1 W2...": an answer's words in hex.
void say_words(pc::Machine& m, std::string_view name, std::initializer_list<uint16_t> words) {
  Line line(name);
  for (uint16_t w : words) hex(line, w, 4);
  say(m, line);
}

using Words = dos::CommandWords;

void raw(pc::Machine& m) {
  const pc::Regs r = mouse(m, 0x8003);
  say_words(m, "raw", {r.cx, r.dx, r.bx});
}

void block(pc::Machine& m) {
  const pc::Regs r = mouse(m, 0x8006);
  Line line("block");
  hex(line, r.ax, 4);
  if (r.ax != 0) {
    say(m, line);
    return;
  }
  const pc::FarPtr at{r.es, r.bx};
  for (uint16_t i = 0; i < 12; ++i) hex(line, m.peek8(at + i), 2);
  say(m, line);
  const uint8_t row = m.peek8(at + 9);
  line.assign("record");
  for (uint16_t i = 0; row >= 1 && row <= 43 && i < 6; ++i) {
    const pc::FarPtr word = at + static_cast<uint16_t>(12 + (row - 1) * 12 + 2 * i);
    hex(line, static_cast<uint16_t>(m.peek8(word) | m.peek8(word + 1) << 8), 4);
  }
  say(m, line);
  line.assign("path ");
  for (uint16_t i = 0; i < 128; ++i) {
    const uint8_t c = m.peek8(at + static_cast<uint16_t>(540 + i));
    if (c == 0) break;
    line.append(static_cast<char>(c));
  }
  say(m, line);
}

// Waits for `ticks` changes of the BIOS tick count.
void wait_ticks(pc::Machine& m, uint16_t ticks) {
  constexpr pc::FarPtr kTickCount = pc::bda::kTicks;
  for (uint8_t last = m.peek8(kTickCount); ticks > 0;) {
    const uint8_t now = m.peek8(kTickCount);
    if (now == last) continue;
    last = now;
    --ticks;
  }
}

// The low byte of the BIOS tick count: enough to see it change.
uint8_t tick_byte(pc::Machine& m) { return m.peek8(pc::bda::kTicks); }

void click(pc::Machine& m, uint16_t ticks) {
  uint8_t last = tick_byte(m);
  while ((mouse(m, 3).bx & 1) == 0) {
    const uint8_t now = tick_byte(m);
    if (now == last) continue;
    last = now;
    if (ticks-- == 0) {
      say(m, Line("click none"));
      return;
    }
  }
  // Ticks passed, not changes seen: a busy emulator can move the count by
  // two between polls.
  uint16_t down = 0;
  while ((mouse(m, 3).bx & 1) != 0) {
    const uint8_t now = tick_byte(m);
    if (now == last) continue;
    down = static_cast<uint16_t>(down + static_cast<uint8_t>(now - last));
    last = now;
  }
  say_words(m, "click", {down});
}

}  // namespace

extern "C" int dos_main() {
  dos::DosMachine m;
  Words words(m);
  for (std::string_view step = words.next(); !step.empty(); step = words.next()) {
    if (step == "id") {
      const pc::Regs r = mouse(m, 0x8000);
      say_words(m, "id", {r.ax, r.bx, r.cx, r.dx});
    } else if (step == "at") {
      const std::optional<uint16_t> x = words.number(), y = words.number();
      if (!x || !y) return 1;
      pc::Regs r;
      r.ax = 4;
      r.cx = *x;
      r.dx = *y;
      mouse(m, r);
      raw(m);
    } else if (step == "raw") {
      raw(m);
    } else if (step == "set") {
      const std::optional<uint16_t> code = words.number(), v1 = words.number(), v2 = words.number(), v3 = words.number();
      if (!code || !v1 || !v2 || !v3) return 1;
      pc::Regs r;
      r.ax = 0x8005;
      r.bx = *code;
      r.dx = *v1;
      r.cx = *v2;
      r.si = *v3;
      r.di = 0x1234;  // value 4, never used: must come back as it went
      const pc::Regs answer = mouse(m, r);
      say_words(m, "set", {answer.ax, answer.si, answer.di});
    } else if (step == "block") {
      block(m);
    } else if (step == "status") {
      const pc::Regs r = mouse(m, 3);
      say_words(m, "status", {r.bx, r.cx, r.dx});
    } else if (step == "reset") {
      const pc::Regs r = mouse(m, 0);
      say_words(m, "reset", {r.ax, r.bx});
    } else if (step == "ticks") {
      const std::optional<uint16_t> n = words.number();
      if (!n) return 1;
      wait_ticks(m, *n);
    } else if (step == "click") {
      const std::optional<uint16_t> n = words.number();
      if (!n) return 1;
      click(m, *n);
    } else if (step == "mode") {
      const std::optional<uint16_t> n = words.number();
      if (!n || *n > 0xFF) return 1;
      pc::Regs r;
      r.ax = *n;
      m.intr(pc::kVideo, r);
    } else {
      say(m, Line("unknown step: ").append(step));
      return 1;
    }
  }
  return 0;
}
