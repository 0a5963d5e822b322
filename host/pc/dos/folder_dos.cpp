#include "host/pc/dos/folder_dos.h"

namespace host {

FolderDos::FolderDos(const std::filesystem::path& drive_c) : dos_(memory_, drive_c, [](uint8_t) {}) {}

void FolderDos::intr(uint8_t vector, pc::Regs& r) {
  if (vector == 0x21) {
    dos_.int21(r);
    return;
  }
  r.set_carry(true);  // nothing else is there
}

}  // namespace host
