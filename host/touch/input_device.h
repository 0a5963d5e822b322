// An open input device of the kernel (/dev/input/eventN), read through
// libevdev. The panel's live source talks to it through this interface so
// that its grabbing, reading and loss can be tried against a stand-in.
#pragma once

#include <linux/input.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/touch/device_facts.h"

namespace host::touch {

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual const DeviceFacts& facts() const = 0;
  // EVIOCGRAB: the device's events come to this program alone (the desktop
  // pointer stays still) until released. 0 or a negative errno.
  virtual int grab() = 0;
  virtual int release() = 0;
  // 1 with the next event in `event`, 0 when none is waiting, else a
  // negative errno (-ENODEV once the device is unplugged).
  virtual int next_event(input_event& event) = 0;
};

struct OpenedDevice {
  std::unique_ptr<InputDevice> device;
  int error = 0;      // errno of the failed open (ELIBACC: libevdev does not load), else 0
  std::string why;    // what failed, when nothing was opened
};

// Opens `path` for reading, without blocking, and asks the kernel about it.
OpenedDevice open_input_device(const std::filesystem::path& path);

}  // namespace host::touch
