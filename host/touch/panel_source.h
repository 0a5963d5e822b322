// Where the panel's reports come from. The simulated panel takes its
// touches from the frontends and scripts (TouchDriver::press); a real panel,
// a live input device or a recording of one, brings its own, which the
// driver fetches at each INT 33h call with poll(). While a real panel is in
// use a mouse press is no touch: the finger on the glass is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/touch/touch_events.h"

namespace host::touch {

class PanelSink {
 public:
  virtual ~PanelSink() = default;
  virtual void panel_report(const PanelReport& report) = 0;
};

class PanelSource {
 public:
  virtual ~PanelSource() = default;
  // The touches are the panel's own (device or recording), not the mouse's.
  virtual bool real() const = 0;
  // Hands `sink` the reports due by virtual time `now_ns`, oldest first.
  // Called at every INT 33h call: costs a compare when nothing is due.
  virtual void poll(uint64_t now_ns, PanelSink& sink) = 0;
  // What went wrong since the last call (a device unplugged), one line
  // each; empty when nothing did.
  virtual std::string take_messages() { return {}; }
  // Virtual time of the next report already known (a recording's); the
  // PC stops skipping idle time there (EmulatedPc::wake_at).
  virtual std::optional<uint64_t> next_report_ns() const { return std::nullopt; }
};

// Touches from the frontends and scripts only, through TouchDriver::press.
class SimulatedPanelSource final : public PanelSource {
 public:
  bool real() const override { return false; }
  void poll(uint64_t, PanelSink&) override {}
};

// A real panel that never reports: what a device or recording that cannot
// be used leaves, so the run goes on and Esc still leaves.
class DeadPanelSource final : public PanelSource {
 public:
  bool real() const override { return true; }
  void poll(uint64_t, PanelSink&) override {}
};

}  // namespace host::touch
