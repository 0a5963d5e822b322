/*
 * Passes a live device's events through the decoder to the sink and gathers messages until they
 * are asked for. A poll that is due drains the device's queue; the first read error drops the
 * device, and from then on device_ is null and polls do nothing.
 */
#include "host/touch/device_source.h"

#include <cstring>
#include <utility>

namespace host::touch {

// The decoder's axes are read through device_, not the moved-from parameter; this relies on
// device_ being declared before decoder_.
DeviceSource::DeviceSource(std::unique_ptr<InputDevice> device, std::string path, bool grab)
    : device_(std::move(device)), path_(std::move(path)), decoder_(device_->facts().axes.value_or(TouchAxes{})) {
  if (!grab) return;
  const int rc = device_->grab();
  grabbed_ = rc == 0;
  if (!grabbed_)
    messages_ += "the panel device " + path_ + " could not be taken for this program alone (" + std::strerror(-rc) +
                 "): the desktop pointer moves with it too\n";
}

DeviceSource::~DeviceSource() {
  if (device_ && grabbed_) device_->release();
}

void DeviceSource::poll(uint64_t now_ns, PanelSink& sink) {
  if (!device_ || now_ns < next_read_ns_) return;
  // Counted from this poll, not from the last due time: a read at 5,300,000 ns makes the next one
  // due at 6,300,000.
  next_read_ns_ = now_ns + kReadEveryNs;
  input_event event{};
  for (;;) {
    const int rc = device_->next_event(event);
    if (rc == 0) return;
    if (rc < 0) {
      messages_ += "the panel device " + path_ + " stopped answering (" + std::strerror(-rc) +
                   "): the panel is dead from now on; Esc still leaves\n";
      device_.reset();  // closes it; a grab goes with the file
      grabbed_ = false;
      // A finger that was down is taken off, so nothing stays pressed.
      sink.panel_report(PanelReport{false, 0, 0});
      return;
    }
    if (const std::optional<PanelReport> report = decoder_.take(event.type, event.code, event.value))
      sink.panel_report(*report);
  }
}

std::string DeviceSource::take_messages() { return std::exchange(messages_, {}); }

}  // namespace host::touch
