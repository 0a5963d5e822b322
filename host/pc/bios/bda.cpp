#include "host/pc/bios/bda.h"

#include "host/pc/machine/memory.h"

namespace host::bda {

void init(Memory& memory, bool colour_display) {
  for (uint32_t i = 0; i < 0x100; ++i) *memory.ram(kBase + i) = 0;
  // Bits 4-5: initial video mode, 10b for 80x25 colour, 11b monochrome;
  // bit 1 maths coprocessor, bit 2 pointing device present.
  memory.write16(at(kEquipment), static_cast<uint16_t>((colour_display ? 0x20 : 0x30) | 0x06));
  memory.write16(at(kMemorySizeKb), 640);
  memory.write16(at(kKeyHead), kKeyBuffer);
  memory.write16(at(kKeyTail), kKeyBuffer);
  memory.write16(at(kKeyBufferStart), kKeyBuffer);
  memory.write16(at(kKeyBufferLimit), kKeyBufferEnd);
  memory.write16(at(kCrtcPort), colour_display ? 0x3D4 : 0x3B4);
  *memory.ram(at(kVideoSwitches)) = 0x09;
  *memory.ram(at(kVgaFlags)) = 0x11;  // VGA active, 400 scan lines in text modes
}

}  // namespace host::bda
