// Recordings of touch devices in the evemu text format, written by tests:
// a device of any axis range, single-touch or multitouch, with or without
// a touch key, and touches made of reports at given times. A touch's
// position is given in the converter's words 0-1023 of a plain panel and
// written in the device's own units, so that the panel that maps the
// device back reads exactly those words.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct EvemuDevice {
  std::string name = "Test touch screen";
  int x_min = 0, x_max = 4095, y_min = 0, y_max = 4095;
  bool touch_key = true;
  bool multitouch = false;  // positions on slot 0 of ABS_MT_POSITION_X/Y only
};

class EvemuRecording {
 public:
  explicit EvemuRecording(EvemuDevice device) : device_(std::move(device)) {}

  // The device's value for converter word `raw` (0-1023) on each axis.
  int device_x(int raw) const;
  int device_y(int raw) const;

  // One report at `seconds`: the finger at (raw_x, raw_y), down.
  void report(double seconds, int raw_x, int raw_y);
  // A report in the device's own units, not checked against its range.
  void report_device(double seconds, int x, int y);
  void lift(double seconds);
  // A touch as a finger makes one: `jitter_reports` reports 4 ms apart
  // that scatter by up to `jitter` device units (a fixed pattern), then the
  // steady position until `hold_s` after the start, then the lift. Returns
  // the time of the lift.
  double touch(double seconds, int raw_x, int raw_y, double hold_s, int jitter = 0, int jitter_reports = 0);

  std::string text() const;
  const EvemuDevice& device() const { return device_; }

 private:
  void event(double seconds, int type, int code, int value);

  EvemuDevice device_;
  std::vector<std::string> lines_;
  bool down_ = false;
};

}  // namespace test_support
