// TICKS.EXE: writes the BIOS clock's tick count since midnight (INT 1Ah,
// 18.2 a second) as a decimal line, so that a batch file can tell how long
// the programs between two calls took in the PC's own time.
#include "console/fixed_text.h"
#include "console/key_input.h"
#include "dos/dos_machine.h"
#include "pc/dos_calls.h"

extern "C" int dos_main() {
  dos::DosMachine m;
  console::FixedText<16> line;
  line.append_number(static_cast<int32_t>(console::bios_ticks(m))).append("\r\n");
  pc::dos_write(m, pc::kStdOut, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
  return 0;
}
