// What the emulated PC asks of whoever runs it: a frontend, a script runner
// or nothing at all (unit tests).
#pragma once

namespace host {

class EmulatedPc;

class HostHooks {
 public:
  virtual ~HostHooks() = default;
  // The program polls for input and nothing has changed for a while: feed
  // input, present the screen, block (interactive) or move virtual time on
  // (headless). May throw ProgramStopped.
  virtual void on_idle(EmulatedPc&) = 0;
  // Virtual time crossed a BIOS timer tick (about 18.2 per second): pace
  // against wall time, present the screen. May throw ProgramStopped.
  virtual void on_tick(EmulatedPc&) = 0;
};

}  // namespace host
