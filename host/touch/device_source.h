// A live touch device as the panel. It is grabbed for the run unless asked
// not to (nograb), so the desktop pointer does not jump along with the
// control panel's, and released when the source goes. Its events are read
// at most once a millisecond of virtual time (which interactive runs keep at
// wall time): INT 33h is polled in tight loops, and a read is a system call.
// A device that stops answering (unplugged) leaves a dead panel and a message.
#pragma once

#include <memory>
#include <string>

#include "host/touch/input_device.h"
#include "host/touch/panel_source.h"

namespace host::touch {

class DeviceSource final : public PanelSource {
 public:
  static constexpr uint64_t kReadEveryNs = 1000000;

  // `device` must be usable (unusable_reason() of its facts empty).
  DeviceSource(std::unique_ptr<InputDevice> device, std::string path, bool grab);
  ~DeviceSource() override;
  DeviceSource(const DeviceSource&) = delete;
  DeviceSource& operator=(const DeviceSource&) = delete;

  bool real() const override { return true; }
  void poll(uint64_t now_ns, PanelSink& sink) override;
  std::string take_messages() override;
  // A device tells nothing ahead; a waiting program is woken this often to
  // look, so a touch is seen within about kIdleLookNs while it idles.
  static constexpr uint64_t kIdleLookNs = 10000000;
  std::optional<uint64_t> next_report_ns() const override {
    if (!device_) return std::nullopt;
    return next_read_ns_ - kReadEveryNs + kIdleLookNs;
  }

  bool grabbed() const { return grabbed_; }
  bool lost() const { return !device_; }

 private:
  std::unique_ptr<InputDevice> device_;
  std::string path_;
  TouchEventDecoder decoder_;
  bool grabbed_ = false;
  uint64_t next_read_ns_ = 0;
  std::string messages_;
};

}  // namespace host::touch
