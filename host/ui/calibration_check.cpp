#include "host/ui/calibration_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driver/raw_to_pointer.h"

namespace host {
namespace {

struct Vec {
  double x = 0, y = 0;
};

// Twice the signed area of the triangle a, b, c: > 0 when it turns one way,
// < 0 the other, 0 in a line.
double turn(Vec a, Vec b, Vec c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Whether segments ab and cd cross at a point inside both.
bool cross(Vec a, Vec b, Vec c, Vec d) {
  const double d1 = turn(c, d, a), d2 = turn(c, d, b), d3 = turn(a, b, c), d4 = turn(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Twice the signed area of the quadrilateral p0 p1 p2 p3.
double area(const std::array<Vec, 4>& p) {
  double sum = 0;
  for (std::size_t i = 0; i < 4; ++i) sum += p[i].x * p[(i + 1) % 4].y - p[(i + 1) % 4].x * p[i].y;
  return sum;
}

// The area of the box around the four points.
double box(const std::array<Vec, 4>& p) {
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec& v : p) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  return (x1 - x0) * (y1 - y0);
}

// The least-squares line raw = slope * fraction + offset over four points.
struct Line {
  double slope = 0, offset = 0;
  bool known = false;  // false when the fractions do not differ
};
Line fit(const std::array<double, 4>& fraction, const std::array<double, 4>& raw) {
  double mf = 0, mr = 0;
  for (std::size_t i = 0; i < 4; ++i) mf += fraction[i] / 4, mr += raw[i] / 4;
  double sff = 0, sfr = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    sff += (fraction[i] - mf) * (fraction[i] - mf);
    sfr += (fraction[i] - mf) * (raw[i] - mr);
  }
  if (sff < 1e-6) return Line{};
  const double slope = sfr / sff;
  return Line{slope, mr - slope * mf, true};
}

std::string percent(double part) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", part * 100);
  return text;
}

Plausibility implausible(std::string problem) { return Plausibility{false, std::move(problem)}; }

}  // namespace

std::string direction_words(int direction) {
  const bool exchanged = (direction & 4) != 0, x = (direction & 1) != 0, y = (direction & 2) != 0;
  std::string words = exchanged ? "axes exchanged" : "";
  const char* mirrored = x && y ? "X and Y mirrored" : x ? "X mirrored" : y ? "Y mirrored" : nullptr;
  if (mirrored) words += std::string(words.empty() ? "" : ", ") + mirrored;
  return words.empty() ? "straight" : words;
}

std::string place_name(double fx, double fy) {
  const char* row = fy < 1.0 / 3 ? "top" : fy > 2.0 / 3 ? "bottom" : "";
  const char* column = fx < 1.0 / 3 ? "left" : fx > 2.0 / 3 ? "right" : "";
  if (*row && *column) return std::string(row) + "-" + column;
  if (*row) return row;
  if (*column) return column;
  return "middle";
}

Plausibility check_points(const std::array<FiledCalibration::Point, 4>& points, int direction) {
  std::array<Vec, 4> raw{}, target{};
  std::array<double, 4> u{}, v{}, fx{}, fy{};
  for (std::size_t i = 0; i < 4; ++i) {
    const driver::RawWords n =
        driver::normalise(driver::RawWords{points[i].raw_x, points[i].raw_y}, static_cast<uint8_t>(direction & 7));
    raw[i] = Vec{static_cast<double>(n.x), static_cast<double>(n.y)};
    target[i] = Vec{points[i].target_fx, points[i].target_fy};
    u[i] = n.x, v[i] = n.y, fx[i] = points[i].target_fx, fy[i] = points[i].target_fy;
  }
  // The targets go round the screen; the points, brought into the screen's
  // orientation, must go round it the same way without crossing over, and
  // enclose a fair part of the box they span (points in a line enclose none).
  const double target_area = area(target), point_area = area(raw);
  const double target_box = box(target), point_box = box(raw);
  if (std::fabs(target_area) < 1e-6 || target_box < 1e-6) return {};  // targets that span nothing tell nothing
  if (cross(raw[0], raw[1], raw[2], raw[3]) || cross(raw[1], raw[2], raw[3], raw[0]))
    return implausible("the four touches cross over");
  if (point_box < 1 || std::fabs(point_area) / point_box < 0.2 * std::fabs(target_area) / target_box)
    return implausible("the four touches lie nearly in one line");
  if ((point_area > 0) != (target_area > 0)) return implausible("the four touches go round the screen the wrong way");

  const double range = driver::kRawMax;
  const Line x = fit(fx, u), y = fit(fy, v);
  if (!x.known || !y.known) return {};
  // Raw units the whole screen spans on each axis.
  if (x.slope < kLeastSpan * range || y.slope < kLeastSpan * range) {
    const double least = std::min(x.slope, y.slope) / range;
    return implausible("the touches span only " + percent(std::max(least, 0.0)) +
                       " of the panel: far from the screen's corners");
  }
  // The point farthest from where the others put its target.
  std::size_t worst = 0;
  double worst_distance = -1, worst_axis = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const double ex = (u[i] - (x.slope * fx[i] + x.offset)) / x.slope;
    const double ey = (v[i] - (y.slope * fy[i] + y.offset)) / y.slope;
    const double distance = ex * ex + ey * ey;
    if (distance > worst_distance) {
      worst_distance = distance;
      worst = i;
      worst_axis = std::max(std::fabs(ex), std::fabs(ey));
    }
  }
  if (worst_axis > kFarFromTarget)
    return implausible("the " + place_name(fx[worst], fy[worst]) + " touch lies " + percent(worst_axis) +
                       " of the screen off its target");
  return {};
}

Plausibility check_record(const driver::CalibrationRecord& r) {
  struct Axis {
    const char* name;
    int start, middle, end;
  };
  for (const Axis& a : {Axis{"X", r.x1, r.x2, r.x3}, Axis{"Y", r.y1, r.y2, r.y3}}) {
    const auto values = " (" + std::to_string(a.start) + " " + std::to_string(a.middle) + " " + std::to_string(a.end) + ")";
    for (const int value : {a.start, a.middle, a.end})
      if (value < 0 || value > driver::kRawMax)
        return implausible(std::string("the ") + a.name + " values leave the converter's range 0-1023" + values);
    const bool rising = a.start < a.middle && a.middle < a.end, falling = a.start > a.middle && a.middle > a.end;
    if (!rising && !falling) return implausible(std::string("the ") + a.name + " values do not run one way" + values);
    // A calibration files the values rising: the panel direction has turned
    // a mirrored panel's points round before they are computed.
    if (falling)
      return implausible(std::string("the ") + a.name + " values fall from the " + (a.name[0] == 'X' ? "left" : "top") +
                         " edge to the " + (a.name[0] == 'X' ? "right" : "bottom") +
                         " one; a calibration files them rising" + values);
    const int span = a.end - a.start;
    if (span < kLeastSpan * driver::kRawMax)
      return implausible(std::string("the ") + a.name + " values span only " +
                         percent(static_cast<double>(span) / driver::kRawMax) + " of the panel" + values);
    if (std::abs(2 * a.middle - a.start - a.end) > 0.3 * span)
      return implausible(std::string("the middle ") + a.name + " value is far from halfway" + values);
  }
  return {};
}

}  // namespace host
