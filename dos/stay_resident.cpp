/*
 * Works out how much memory the program keeps and ends it through DOS as a resident one, once its
 * environment and standard handles are given back.
 */
#include "dos/stay_resident.h"

#include "dos/dos_machine.h"
#include "dos/real_mode_calls.h"
#include "pc/interrupts.h"

extern "C" char __stack_top[];  // end of the stack in the data segment (small_model.ld)

namespace dos {

namespace {

using pc::kDos;

uint16_t resident_paragraphs() {
  // Paragraphs from the PSP to the stack top, rounded up: a top at 1001h adds 101h.
  return static_cast<uint16_t>(data_segment() - dos_psp_segment + (reinterpret_cast<uintptr_t>(__stack_top) + 15) / 16);
}

}  // namespace

uint32_t resident_bytes() { return static_cast<uint32_t>(resident_paragraphs()) * 16; }

void stay_resident(pc::Machine& m) {
  const pc::FarPtr environment_word{dos_psp_segment, 0x2C};
  pc::Regs r;
  r.ax = 0x4900;
  r.es = static_cast<uint16_t>(m.peek8(environment_word) | m.peek8(environment_word + 1) << 8);
  // Segment 0 means no environment to free; clearing the word afterwards keeps the PSP from naming
  // a freed block.
  if (r.es != 0) {
    m.intr(kDos, r);
    m.poke8(environment_word, 0);
    m.poke8(environment_word + 1, 0);
  }
  for (uint16_t handle = 0; handle <= 4; ++handle) {
    r = pc::Regs{};
    r.ax = 0x3E00;
    r.bx = handle;
    m.intr(kDos, r);
  }
  for (;;) {
    r = pc::Regs{};
    r.ax = 0x3100;
    r.dx = resident_paragraphs();
    m.intr(kDos, r);
  }
}

}  // namespace dos
