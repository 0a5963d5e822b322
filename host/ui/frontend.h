// What every display of the emulated PC does: deliver input, show the screen.
// A frontend sees the PC only through the contract in frontend_view.h.
#pragma once

namespace host {

class EmulatedPc;
class FrontendView;
class InputSink;
class ToneSource;

class Frontend {
 public:
  virtual ~Frontend() = default;
  virtual void open() = 0;
  // Puts the display back as it was found; safe to call more than once.
  virtual void close() = 0;
  // Waits up to `timeout_ms` (0: do not wait) for input and delivers it to
  // `input`: keys, touches and mouse presses.
  virtual void pump(FrontendView& view, InputSink& input, int timeout_ms) = 0;
  // Shows the screen as it stands, sending only what changed.
  virtual void present(FrontendView& view) = 0;
  // The run is to end now: the program was left from outside (a closed
  // window) and did not end in time.
  virtual bool quit_requested() const { return false; }
  // The display went away (the terminal hung up): nothing more is shown
  // or read, and the program is to be left by its own keys.
  virtual bool gone() const { return false; }
  // The display is typing the program's way out itself (a closed window).
  virtual bool leaving() const { return false; }
  // Ctrl+Z or SIGTSTP: hands the display back, stops the process and takes
  // the display again once it runs on. Here: the stop alone.
  virtual void suspend(FrontendView& view);
  // The process runs again after a stop it did not make itself (SIGCONT):
  // whatever was shown meanwhile is drawn over.
  virtual void resumed(FrontendView& view) { (void)view; }
  // The speaker is heard from here on: called once the frontend is open and
  // before the program starts, as its first tones may come before its first
  // picture. The source drops the listener it had before; a frontend
  // without sound leaves it alone.
  virtual void listen_to(ToneSource& tones) { (void)tones; }

  // For callers that hold the PC itself (the launcher, the session loops,
  // tests): the three above over the contract's implementation on it.
  void pump(EmulatedPc& pc, int timeout_ms);
  void present(EmulatedPc& pc);
  void listen_to(EmulatedPc& pc);
};

}  // namespace host
