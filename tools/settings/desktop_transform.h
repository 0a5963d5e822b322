// A calibration record and the panel direction as one straight-line
// transform from the touch device's own coordinates to a position on the
// desktop's screen, for the Linux input stacks that take a calibration as
// such a transform.
//
// The driver maps a touch in three steps: the panel direction brings the
// raw words into the screen's orientation (exchange, then mirror as
// 1023 - value), then each axis goes piecewise linearly through the
// record's three values (left/top edge, middle, right/bottom edge) onto the
// picture it was calibrated in. The desktop's transforms are affine, so each
// axis is the straight line through the record's edge values; a calibration
// of corner targets files a middle that lies halfway, on that line.
//
// Coordinates: the device's are normalised, 0 at the raw word 0 of the
// driver's converter and 1 at 1023 (for a device read as the panel, its axis
// minimum and maximum); the screen's are normalised too, 0 at the left/top
// edge and 1 at the right/bottom one. The picture the calibration showed may
// fill the screen or a rectangle of it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "driver/block_layout.h"
#include "driver/raw_to_pointer.h"

namespace settings_tool {

// out_x = m[0] * x + m[1] * y + m[2], out_y = m[3] * x + m[4] * y + m[5].
struct Affine {
  std::array<double, 6> m{1, 0, 0, 0, 1, 0};

  struct Point {
    double x = 0, y = 0;
  };
  Point apply(Point p) const { return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]}; }
};

// `outer` after `inner`.
Affine compose(const Affine& outer, const Affine& inner);

struct Size {
  int width = 0, height = 0;
};

// A rectangle of the screen in pixels: its size and its top-left corner.
struct Placement {
  int width = 0, height = 0, x = 0, y = 0;
};

// An axis range of the device in its own units, as the kernel states it.
struct AxisRange {
  int min = 0, max = driver::kRawMax;
  int span() const { return max - min; }
};

struct DeviceAxes {
  AxisRange x, y;
};

// "1920x1080"; nothing and `error` for anything else.
std::optional<Size> parse_size(std::string_view text, std::string& error);
// "1024x768+448+156"; nothing and `error` for anything else.
std::optional<Placement> parse_placement(std::string_view text, std::string& error);
// "0-4095" for both axes, or "0-4095,200-3900" for X and Y.
std::optional<DeviceAxes> parse_device_axes(std::string_view text, std::string& error);

// From the device's normalised coordinates to the calibration picture's
// normalised coordinates, as the driver maps them with the record and the
// panel direction (0-7).
Affine device_to_picture(const driver::CalibrationRecord& record, uint8_t direction);

// How far the straight lines lie from where the driver puts the middle
// values, at most, in parts of the picture (0.01 is 1 %).
double straight_line_departure(const driver::CalibrationRecord& record);

// From the picture's normalised coordinates to the screen's: the identity
// when the picture filled the screen.
Affine picture_to_screen(const Placement& picture, const Size& screen);

}  // namespace settings_tool
