/*
 * Writes the reason to standard error and exits, with nothing but INT 21h calls through
 * real_interrupt.
 */
#include "dos/fatal_stop.h"

#include "dos/real_mode_calls.h"

namespace dos {

namespace {

void say(const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0') ++n;
  pc::Regs r;
  r.ax = 0x4000;
  r.bx = 2;  // standard error
  r.cx = n;
  asm("movw %%ds, %0" : "=r"(r.ds));
  r.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(text));
  real_interrupt(&r, 0x21);
}

}  // namespace

void fatal_stop(const char* why) {
  say("\r\nInternal error: ");
  say(why);
  say("\r\n");
  // Repeats the exit call should it ever return, which keeps the [[noreturn]] promise.
  for (;;) {
    pc::Regs r;
    r.ax = 0x4C00 | kFatalStatus;
    real_interrupt(&r, 0x21);
  }
}

}  // namespace dos
