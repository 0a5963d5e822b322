// What every display of the emulated PC does: deliver input, show the screen.
#pragma once

namespace host {

class EmulatedPc;

class Frontend {
 public:
  virtual ~Frontend() = default;
  virtual void open() = 0;
  // Puts the display back as it was found; safe to call more than once.
  virtual void close() = 0;
  // Waits up to `timeout_ms` (0: do not wait) for input and delivers it:
  // keys to pc.keyboard(), touches and mouse presses to pc.pointer_input().
  virtual void pump(EmulatedPc& pc, int timeout_ms) = 0;
  // Shows the screen as it stands, sending only what changed.
  virtual void present(EmulatedPc& pc) = 0;
  // The user asked to close the display (window closed, terminal hung up).
  virtual bool quit_requested() const { return false; }
};

}  // namespace host
