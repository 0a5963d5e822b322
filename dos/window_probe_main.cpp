// WINPROBE.EXE: checks a far call into the VESA BIOS's window function, as
// the banked drawing of the 256-colour modes makes it: sets mode 101h, moves
// window A to position 3 through the function's far address (from 4F01h),
// reads the position back through INT 10h 4F05h and writes
//   "window 0003"   (or "no VESA mode 101h")
// then goes back to text mode 3.
#include "console/fixed_text.h"
#include "dos/dos_machine.h"
#include "pc/dos_calls.h"
#include "pc/interrupts.h"

namespace {

using pc::kVideo;

void say(pc::Machine& m, std::string_view text) {
  console::FixedText<40> line(text);
  line.append("\r\n");
  pc::dos_write(m, pc::kStdOut, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}


}  // namespace

extern "C" int dos_main() {
  dos::DosMachine m;
  const pc::FarPtr info = m.scratch(256);
  pc::Regs r;
  r.ax = 0x4F01;
  r.cx = 0x101;
  r.es = info.seg;
  r.di = info.off;
  m.intr(kVideo, r);
  const pc::FarPtr window_function{pc::peek16(m, info + 0x0E), pc::peek16(m, info + 0x0C)};
  if (r.ax != 0x004F || window_function.is_null()) {
    say(m, "no VESA mode 101h");
    return 1;
  }
  r = pc::Regs{};
  r.ax = 0x4F02;
  r.bx = 0x101;
  m.intr(kVideo, r);

  r = pc::Regs{};
  r.bx = 0x0000;  // set window A
  r.dx = 3;
  m.far_call(window_function, r);

  r = pc::Regs{};
  r.ax = 0x4F05;
  r.bx = 0x0100;  // get window A
  m.intr(kVideo, r);
  const uint16_t position = r.dx;

  r = pc::Regs{};
  r.ax = 0x0003;
  m.intr(kVideo, r);
  console::FixedText<20> line("window ");
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  for (int i = 3; i >= 0; --i) line.append(kDigits[(position >> (4 * i)) & 0xF]);
  say(m, line);
  return 0;
}
