#include "tools/settings/desktop_forms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace settings_tool {

namespace {

// Six decimals, without trailing zeros: "1.000978", "-0.5", "0".
std::string decimal(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string matrix_text(const Affine& m) {
  std::string text;
  for (double v : m.m) text += (text.empty() ? "" : " ") + decimal(v);
  return text;
}

// A word for the shell, in single quotes.
std::string shell_quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string udev_line(const Affine& matrix, const std::string& device) {
  const std::string match = device.empty() ? "ENV{ID_INPUT_TOUCHSCREEN}==\"1\"" : "ATTRS{name}==\"" + device + "\"";
  return "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", " + match + ", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"" +
         matrix_text(matrix) + "\"";
}

std::string xinput_line(const Affine& matrix, const std::string& device) {
  return "xinput set-prop " + shell_quoted(device.empty() ? kDevicePlaceholder : device) +
         " 'libinput Calibration Matrix' " + matrix_text(matrix) + " 0 0 1";
}

std::optional<std::string> tslib_line(const Affine& t, const DeviceAxes& axes, const Size& screen,
                                      std::string& error) {
  // Pixels from the device's units: the normalised coordinate of a value v
  // is (v - min) / span on each axis.
  const double ax = t.m[0] / axes.x.span(), ay = t.m[1] / axes.y.span();
  const double dx = t.m[3] / axes.x.span(), dy = t.m[4] / axes.y.span();
  // tslib divides by s dropping the fraction; half a pixel more in the
  // offsets makes that the nearest pixel for every point on the screen.
  const std::array<double, 6> pixels{screen.width * ax,
                                     screen.width * ay,
                                     screen.width * (t.m[2] - ax * axes.x.min - ay * axes.y.min) + 0.5,
                                     screen.height * dx,
                                     screen.height * dy,
                                     screen.height * (t.m[5] - dx * axes.x.min - dy * axes.y.min) + 0.5};
  std::string text;
  for (double v : pixels) {
    const double scaled = std::round(v * kTslibScale);
    if (!(std::fabs(scaled) <= INT32_MAX)) {
      error = "the transform does not fit tslib's whole numbers (a coefficient of " + decimal(v) + ")";
      return std::nullopt;
    }
    text += std::to_string(static_cast<long>(scaled)) + " ";
  }
  return text + std::to_string(kTslibScale) + " " + std::to_string(screen.width) + " " +
         std::to_string(screen.height) + " 0";
}

}  // namespace

Affine libinput_matrix(const Affine& t, const DeviceAxes& axes) {
  // The transform takes (v - min) / span; libinput gives (v - min) / (span + 1).
  const double sx = (axes.x.span() + 1.0) / axes.x.span(), sy = (axes.y.span() + 1.0) / axes.y.span();
  return Affine{{t.m[0] * sx, t.m[1] * sy, t.m[2], t.m[3] * sx, t.m[4] * sy, t.m[5]}};
}

std::optional<std::string> desktop_line(const Affine& t, const FormRequest& request, std::string& error) {
  switch (request.form) {
    case DesktopForm::kLibinput: return udev_line(libinput_matrix(t, request.axes), request.device);
    case DesktopForm::kXinput: return xinput_line(libinput_matrix(t, request.axes), request.device);
    case DesktopForm::kTslib:
      if (!request.screen) {
        error = "tslib works in screen pixels: the screen's size is needed";
        return std::nullopt;
      }
      return tslib_line(t, request.axes, *request.screen, error);
  }
  return std::nullopt;
}

}  // namespace settings_tool
