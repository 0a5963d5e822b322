#include "tools/settings/desktop_transform.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace settings_tool {

namespace {

// The largest screen side the tool takes: far above any display.
constexpr int kLargestSide = 65535;

// A whole number at the front of `text`, taken off it.
std::optional<int> take_number(std::string_view& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<AxisRange> take_range(std::string_view& text) {
  const std::optional<int> min = take_number(text);
  if (!min || !take(text, '-')) return std::nullopt;
  const std::optional<int> max = take_number(text);
  if (!max) return std::nullopt;
  return AxisRange{*min, *max};
}

// The line t = offset + slope * n through the record's values of an axis at
// the picture's two edges. The middle value is left out: a calibration of
// corner targets files it halfway, on the line, and one of side targets
// takes it from targets that on a screen of an odd number of rows stand half
// a row off the middle, so the edges are the record's truest part.
struct Line {
  double slope = 0, offset = 0;
};

Line fit_axis(int start, int end) {
  if (end == start) return Line{0, 0.5};  // no span: refused before, by the record's check
  const double slope = 1.0 / (end - start);
  return Line{slope, -start * slope};
}

// How far the line lies from where the driver puts the middle value.
double departure(int start, int middle, int end) {
  const Line line = fit_axis(start, end);
  return std::fabs(line.offset + line.slope * middle - 0.5);
}

}  // namespace

Affine compose(const Affine& a, const Affine& b) {
  const auto& p = a.m;
  const auto& q = b.m;
  return Affine{{p[0] * q[0] + p[1] * q[3], p[0] * q[1] + p[1] * q[4], p[0] * q[2] + p[1] * q[5] + p[2],
                 p[3] * q[0] + p[4] * q[3], p[3] * q[1] + p[4] * q[4], p[3] * q[2] + p[4] * q[5] + p[5]}};
}

std::optional<Size> parse_size(std::string_view text, std::string& error) {
  std::string_view rest = text;
  const std::optional<int> width = take_number(rest);
  const bool by = take(rest, 'x');
  const std::optional<int> height = by ? take_number(rest) : std::nullopt;
  if (!width || !height || !rest.empty()) {
    error = "\"" + std::string(text) + "\" is no size WIDTHxHEIGHT in pixels, such as 1920x1080";
    return std::nullopt;
  }
  if (*width < 1 || *height < 1 || *width > kLargestSide || *height > kLargestSide) {
    error = "\"" + std::string(text) + "\": each side is 1 to " + std::to_string(kLargestSide) + " pixels";
    return std::nullopt;
  }
  return Size{*width, *height};
}

std::optional<Placement> parse_placement(std::string_view text, std::string& error) {
  std::string_view rest = text;
  const std::size_t plus = rest.find('+');
  std::string size_error;
  const std::optional<Size> size =
      plus == std::string_view::npos ? std::nullopt : parse_size(rest.substr(0, plus), size_error);
  std::optional<int> x, y;
  if (size) {
    rest.remove_prefix(plus);
    if (take(rest, '+')) x = take_number(rest);
    if (x && take(rest, '+')) y = take_number(rest);
  }
  if (!size || !x || !y || !rest.empty() || *x < 0 || *y < 0) {
    error = "\"" + std::string(text) +
            "\" is no place WIDTHxHEIGHT+X+Y in pixels (the picture's size and its top-left corner on the "
            "screen), such as 1440x1080+240+0";
    return std::nullopt;
  }
  return Placement{size->width, size->height, *x, *y};
}

std::optional<DeviceAxes> parse_device_axes(std::string_view text, std::string& error) {
  std::string_view rest = text;
  std::optional<AxisRange> x = take_range(rest), y = x;
  if (x && take(rest, ',')) y = take_range(rest);
  const auto good = [](const std::optional<AxisRange>& r) { return r && r->max > r->min; };
  if (!good(x) || !good(y) || !rest.empty()) {
    error = "\"" + std::string(text) +
            "\" is no axis range MIN-MAX (both axes) or XMIN-XMAX,YMIN-YMAX with each minimum below its maximum, "
            "such as 0-4095,200-3900";
    return std::nullopt;
  }
  return DeviceAxes{*x, *y};
}

Affine device_to_picture(const driver::CalibrationRecord& r, uint8_t direction) {
  constexpr double kTop = driver::kRawMax;
  // The raw words from the normalised coordinates, exchanged when bit 4 is set.
  Affine raw = (direction & 4) ? Affine{{0, kTop, 0, kTop, 0, 0}} : Affine{{kTop, 0, 0, 0, kTop, 0}};
  // Mirrored as 1023 - word.
  if (direction & 1) raw.m[0] = -raw.m[0], raw.m[1] = -raw.m[1], raw.m[2] = kTop - raw.m[2];
  if (direction & 2) raw.m[3] = -raw.m[3], raw.m[4] = -raw.m[4], raw.m[5] = kTop - raw.m[5];
  const Line x = fit_axis(r.x1, r.x3), y = fit_axis(r.y1, r.y3);
  return compose(Affine{{x.slope, 0, x.offset, 0, y.slope, y.offset}}, raw);
}

double straight_line_departure(const driver::CalibrationRecord& r) {
  return std::max(departure(r.x1, r.x2, r.x3), departure(r.y1, r.y2, r.y3));
}

Affine picture_to_screen(const Placement& picture, const Size& screen) {
  const double w = screen.width, h = screen.height;
  return Affine{{picture.width / w, 0, picture.x / w, 0, picture.height / h, picture.y / h}};
}

}  // namespace settings_tool
