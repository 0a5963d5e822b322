/*
 * Opens a kernel input device through the table of libevdev functions and wraps it as an
 * InputDevice. Once both the descriptor and the libevdev handle exist, an EvdevDevice owns them
 * and reads the device's facts a single time, at construction. A step that fails before that
 * leaves the device null and fills in the error and its reason.
 */
#include "host/touch/input_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "host/touch/input_libraries.h"

namespace host::touch {
namespace {

std::optional<AxisRange> axis(const EvdevLibrary& evdev, libevdev* d, unsigned code) {
  const input_absinfo* info = evdev.get_abs_info(d, code);
  // A null here means the device lacks the axis, which must stay distinct from an axis with the
  // range 0 to 0.
  if (!info) return std::nullopt;
  return AxisRange{info->minimum, info->maximum};
}

DeviceFacts facts_of(const EvdevLibrary& evdev, libevdev* d) {
  return device_facts(evdev.get_name(d), evdev.has_event_code(d, EV_KEY, BTN_TOUCH) != 0,
                      {axis(evdev, d, ABS_X), axis(evdev, d, ABS_Y), axis(evdev, d, ABS_MT_POSITION_X),
                       axis(evdev, d, ABS_MT_POSITION_Y)});
}

class EvdevDevice final : public InputDevice {
 public:
  EvdevDevice(const EvdevLibrary& evdev, int fd, libevdev* dev)
      : evdev_(evdev), fd_(fd), dev_(dev), facts_(facts_of(evdev, dev)) {}
  ~EvdevDevice() override {
    // The handle goes before the descriptor it reads from; libevdev_free() does not close that
    // descriptor itself.
    evdev_.free(dev_);
    ::close(fd_);
  }
  EvdevDevice(const EvdevDevice&) = delete;
  EvdevDevice& operator=(const EvdevDevice&) = delete;

  const DeviceFacts& facts() const override { return facts_; }
  int grab() override { return evdev_.grab(dev_, LIBEVDEV_GRAB); }
  int release() override { return evdev_.grab(dev_, LIBEVDEV_UNGRAB); }

  // After a SYN_DROPPED libevdev hands out the device's state as it is now
  // (LIBEVDEV_READ_FLAG_SYNC); those events are passed on as ordinary ones,
  // the drop marker itself is not.
  int next_event(input_event& event) override {
    for (;;) {
      // The state comes out one event per call, so syncing_ has to last between calls until
      // -EAGAIN ends it.
      const unsigned flags = syncing_ ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL;
      const int rc = evdev_.next_event(dev_, flags, &event);
      if (rc == LIBEVDEV_READ_STATUS_SYNC) {
        if (!syncing_) {
          syncing_ = true;  // this is the SYN_DROPPED itself
          continue;
        }
        return 1;
      }
      if (rc == LIBEVDEV_READ_STATUS_SUCCESS) return 1;
      if (rc == -EAGAIN) {
        if (syncing_) {
          syncing_ = false;  // the state is through; back to the queue
          continue;
        }
        return 0;
      }
      return rc;
    }
  }

 private:
  // Held by reference, so the table must outlive the device; evdev_library() keeps it for the
  // whole process.
  const EvdevLibrary& evdev_;
  int fd_;
  libevdev* dev_;
  DeviceFacts facts_;
  bool syncing_ = false;
};

}  // namespace

OpenedDevice open_input_device(const std::filesystem::path& path) {
  OpenedDevice out;
  const EvdevLibrary* evdev = evdev_library(out.why);
  if (!evdev) {
    out.error = ELIBACC;
    return out;
  }
  // Read only: nothing is ever written into the device.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = errno;
    out.why = std::strerror(errno);
    return out;
  }
  libevdev* dev = nullptr;
  const int rc = evdev->new_from_fd(fd, &dev);
  if (rc < 0) {
    ::close(fd);
    // Turned positive to match the errno of a failed open: -ENOTTY is stored as ENOTTY.
    out.error = -rc;
    out.why = -rc == ENOTTY || -rc == EINVAL ? "it is not an input device" : std::strerror(-rc);
    return out;
  }
  out.device = std::make_unique<EvdevDevice>(*evdev, fd, dev);
  return out;
}

}  // namespace host::touch
