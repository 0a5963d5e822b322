// The three forms in which the Linux desktop takes a touch screen's
// calibration, written from the transform of desktop_transform.h:
//
// * a udev rule line setting LIBINPUT_CALIBRATION_MATRIX, which libinput
//   reads when the device appears;
// * an xinput command setting the X input property "libinput Calibration
//   Matrix" for the running X session;
// * a line for tslib's calibration file (pointercal).
//
// libinput's matrix works on coordinates normalised by the axis range plus
// one ((value - min) / (max - min + 1)), and its result is normalised the
// same way onto the screen; the matrices are corrected for that one unit.
// tslib's line holds seven integers a b c d e f s with
// x' = (a x + b y + c) / s and y' = (d x + e y + f) / s, from the device's
// own units to screen pixels (tslib drops the fraction of the quotients, so
// the offsets c and f carry half a pixel more: the nearest pixel), then the
// screen's width and height and the rotation 0, as tslib's own calibration
// program writes them.
#pragma once

#include <optional>
#include <string>

#include "tools/settings/desktop_transform.h"

namespace settings_tool {

enum class DesktopForm { kLibinput, kXinput, kTslib };

// The scale tslib's integers carry (s above).
inline constexpr int kTslibScale = 65536;

struct FormRequest {
  DesktopForm form = DesktopForm::kLibinput;
  DeviceAxes axes;         // the device's axis ranges in its own units
  std::optional<Size> screen;  // needed by tslib, which works in pixels
  std::string device;      // the device's name; empty: every touch screen (udev), a placeholder (xinput)
};

// The transform's line in the form asked for, without a line end; nothing
// and `error` when tslib's integers cannot hold it.
std::optional<std::string> desktop_line(const Affine& device_to_screen, const FormRequest& request,
                                        std::string& error);

// The matrix libinput is given, for the transform from the device's
// normalised coordinates (0 to 1 over its axis range) to the screen's.
Affine libinput_matrix(const Affine& device_to_screen, const DeviceAxes& axes);

// The placeholder for the device in the xinput command when no name is given.
inline constexpr const char* kDevicePlaceholder = "DEVICE";

}  // namespace settings_tool
