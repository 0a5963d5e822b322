/*
 * Builds the panel source that the parsed options name and sorts failures into two kinds. A
 * library that does not load, or a device or file that cannot be opened, gives a `refusal` and no
 * source. A device or recording that opens but cannot serve gives a `DeadPanelSource` with a
 * message, so the run still has a panel to poll. Callers therefore have to look at `refusal`
 * before using `source`.
 */
#include "host/touch/panel_sources.h"

#include <cerrno>
#include <system_error>

#include "host/touch/device_source.h"
#include "host/touch/evemu_file.h"
#include "host/touch/input_libraries.h"
#include "host/touch/recording_source.h"

namespace host::touch {
namespace {

std::string permission_advice(const std::string& path) {
  return "permission denied reading the input device " + path +
         ": its readers are root and the members of the group `input`; add yourself to it "
         "(sudo usermod -aG input $USER, then log in again) or ask whoever looks after this PC";
}

OpenedPanel dead_panel(std::string why) {
  OpenedPanel out;
  out.source = std::make_unique<DeadPanelSource>();
  out.messages = std::move(why) + "; the panel stays dead for this run (Esc leaves)\n";
  return out;
}

OpenedPanel open_device(const PanelOptions& options) {
  const std::string& path = options.device;
  OpenedPanel out;
  std::string library_error;
  // The library is checked before the device is opened, so that a failure to load it is reported
  // as such and not as a fault of the device.
  if (!evdev_library(library_error)) {
    out.refusal = "cannot read the input device " + path + ": " + library_error;
    return out;
  }
  OpenedDevice opened = open_input_device(path);
  if (!opened.device) {
    if (opened.error == EACCES || opened.error == EPERM)
      out.refusal = permission_advice(path);
    else if (opened.error == ENOENT)
      out.refusal = "no input device " + path + " (padconf --panel list shows the touch devices)";
    else if (opened.error == ENOTTY || opened.error == EINVAL)
      out.refusal = path + " is not an input device (a recording goes with recording=FILE; padconf --panel list "
                           "shows the touch devices)";
    else
      out.refusal = "cannot open the input device " + path + ": " + opened.why;
    return out;
  }
  // The facts are examined while `opened` still owns the device; the `DeviceSource` below takes it
  // over.
  const std::string why = unusable_reason(opened.device->facts());
  if (!why.empty()) return dead_panel("the input device " + path + " cannot serve as the panel: " + why);
  auto source = std::make_unique<DeviceSource>(std::move(opened.device), path, options.grab);
  // Messages from setting up the source are collected now, before the pointer is moved into `out`,
  // so that they can be shown before the run.
  out.messages = source->take_messages();
  out.source = std::move(source);
  return out;
}

OpenedPanel open_recording(const PanelOptions& options) {
  const std::string& path = options.recording;
  OpenedPanel out;
  std::error_code ec;
  // The path is tested before the library, so a mistyped name is reported as such even where
  // libevemu does not load.
  if (!std::filesystem::is_regular_file(path, ec)) {
    out.refusal = "cannot read the recording " + path + ": " +
                  (std::filesystem::exists(path, ec) ? "it is not a regular file" : "no such file");
    return out;
  }
  std::string error;
  if (!evemu_library(error)) {
    out.refusal = "cannot read the recording " + path + ": " + error;
    return out;
  }
  std::optional<EvemuFile> file = read_evemu_file(path, true, error);
  if (!file) return dead_panel("the recording " + path + " cannot be played: " + error);
  const std::string why = unusable_reason(file->facts);
  if (!why.empty()) return dead_panel("the recording " + path + " cannot be played: its device " + why);
  // This decodes the whole recording once just to count, and has to come before `file` is moved
  // into the source. The playback has a decoder of its own, so the count leaves no state behind in
  // it.
  if (const uint64_t outside = values_out_of_range(*file))
    out.messages = "the recording " + path + " has " + std::to_string(outside) +
                   " position values outside its device's axis range (" + axes_text(*file->facts.axes) +
                   "); they are taken at the range's edge\n";
  out.source = std::make_unique<RecordingSource>(std::move(*file));
  return out;
}

}  // namespace

OpenedPanel open_panel_source(const PanelOptions& options) {
  // The order of these two tests has no effect on parsed options, as `parse_panel_options` refuses
  // device= together with recording=.
  if (!options.device.empty()) return open_device(options);
  if (!options.recording.empty()) return open_recording(options);
  OpenedPanel out;
  out.source = std::make_unique<SimulatedPanelSource>();
  return out;
}

}  // namespace host::touch
