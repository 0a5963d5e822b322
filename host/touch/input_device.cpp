#include "host/touch/input_device.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace host::touch {
namespace {

std::optional<AxisRange> axis(libevdev* d, unsigned code) {
  const input_absinfo* info = libevdev_get_abs_info(d, code);
  if (!info) return std::nullopt;
  return AxisRange{info->minimum, info->maximum};
}

DeviceFacts facts_of(libevdev* d) {
  return device_facts(libevdev_get_name(d), libevdev_has_event_code(d, EV_KEY, BTN_TOUCH) != 0,
                      {axis(d, ABS_X), axis(d, ABS_Y), axis(d, ABS_MT_POSITION_X), axis(d, ABS_MT_POSITION_Y)});
}

class EvdevDevice final : public InputDevice {
 public:
  EvdevDevice(int fd, libevdev* dev) : fd_(fd), dev_(dev), facts_(facts_of(dev)) {}
  ~EvdevDevice() override {
    libevdev_free(dev_);
    ::close(fd_);
  }
  EvdevDevice(const EvdevDevice&) = delete;
  EvdevDevice& operator=(const EvdevDevice&) = delete;

  const DeviceFacts& facts() const override { return facts_; }
  int grab() override { return libevdev_grab(dev_, LIBEVDEV_GRAB); }
  int release() override { return libevdev_grab(dev_, LIBEVDEV_UNGRAB); }

  // After a SYN_DROPPED libevdev hands out the device's state as it is now
  // (LIBEVDEV_READ_FLAG_SYNC); those events are passed on as ordinary ones,
  // the drop marker itself is not.
  int next_event(input_event& event) override {
    for (;;) {
      const unsigned flags = syncing_ ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL;
      const int rc = libevdev_next_event(dev_, flags, &event);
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
  int fd_;
  libevdev* dev_;
  DeviceFacts facts_;
  bool syncing_ = false;
};

}  // namespace

OpenedDevice open_input_device(const std::filesystem::path& path) {
  OpenedDevice out;
  // Read only: nothing is ever written into the device.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = errno;
    out.why = std::strerror(errno);
    return out;
  }
  libevdev* dev = nullptr;
  const int rc = libevdev_new_from_fd(fd, &dev);
  if (rc < 0) {
    ::close(fd);
    out.error = -rc;
    out.why = -rc == ENOTTY || -rc == EINVAL ? "it is not an input device" : std::strerror(-rc);
    return out;
  }
  out.device = std::make_unique<EvdevDevice>(fd, dev);
  return out;
}

}  // namespace host::touch
