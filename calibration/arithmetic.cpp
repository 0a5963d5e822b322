#include "calibration/arithmetic.h"

#include <string_view>

#include "device/bios_video.h"
#include "state/identity.h"

namespace calibration {
namespace {

struct Corner {
  int32_t x, y;
};

// Top-left, top-right, bottom-right, bottom-left. Side targets give the
// corners of the lines through them: X of the left and right targets, Y of
// the top and bottom ones.
std::array<Corner, 4> reference_corners(const RawPoints& p, int mode) {
  const auto& x = p.A_CALIB_XX;
  const auto& y = p.A_CALIB_YY;
  if (mode == 0) return {{{x[1], y[1]}, {x[2], y[2]}, {x[3], y[3]}, {x[4], y[4]}}};
  return {{{x[8], y[5]}, {x[6], y[5]}, {x[6], y[7]}, {x[8], y[7]}}};
}

constexpr int32_t larger(int32_t a, int32_t b) { return a > b ? a : b; }
constexpr int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// trunc(span x inset / whole), with whole given in halves. Division in C++
// truncates toward zero, as the extrapolation asks.
constexpr int32_t extension(int32_t span, int32_t inset, int32_t twice_whole) {
  return twice_whole == 0 ? 0 : span * inset * 2 / twice_whole;
}

constexpr int32_t within_converter(int32_t v) {
  return v < panel::P_ADCIN_MI ? panel::P_ADCIN_MI : v > panel::P_ADCIN_MA ? panel::P_ADCIN_MA : v;
}

}  // namespace
}  // namespace calibration

using calibration::CalibrationValues;
using calibration::RawPoints;
using calibration::Span;

namespace calibration {

calibration::Pattern PD_STRING(const RawPoints& p, int calibration_mode) {
  calibration::Pattern pattern;
  for (const auto& corner : calibration::reference_corners(p, calibration_mode)) {
    pattern.append(corner.x < panel::P_ADCIN_PD ? '0' : '1');
    pattern.append(corner.y < panel::P_ADCIN_PD ? '0' : '1');
  }
  return pattern;
}

int PD_CODE(std::string_view pattern) {
  constexpr std::string_view kPatterns[] = {"00101101", "10000111", "01111000", "11010010"};
  for (int code = 0; code < 4; ++code)
    if (pattern == kPatterns[code]) return code;
  return calibration::kNoDirection;
}

void exchange_axes(RawPoints& p, int calibration_mode) {
  const int first = calibration::first_target(calibration_mode);
  for (int n = first; n < first + 4; ++n) {
    const int32_t x = p.A_CALIB_XX[static_cast<std::size_t>(n)];
    p.A_CALIB_XX[static_cast<std::size_t>(n)] = p.A_CALIB_YY[static_cast<std::size_t>(n)];
    p.A_CALIB_YY[static_cast<std::size_t>(n)] = x;
  }
}

void PD_MAKE(RawPoints& p, int calibration_mode, int code) {
  const int first = calibration::first_target(calibration_mode);
  if (device::BIT_TEST(code, 1) != 0)
    for (int n = first; n < first + 4; ++n) p.A_CALIB_XX[static_cast<std::size_t>(n)] = panel::P_ADCIN_MA - p.A_CALIB_XX[static_cast<std::size_t>(n)];
  if (device::BIT_TEST(code, 2) != 0)
    for (int n = first; n < first + 4; ++n) p.A_CALIB_YY[static_cast<std::size_t>(n)] = panel::P_ADCIN_MA - p.A_CALIB_YY[static_cast<std::size_t>(n)];
}

void SUM_CALIB1(CalibrationValues& v, const RawPoints& p, Span span) {
  using calibration::extension;
  const auto& x = p.A_CALIB_XX;
  const auto& y = p.A_CALIB_YY;
  // The inner of the two values on each side.
  v.F_CALIB_X1 = calibration::larger(x[1], x[4]);
  v.F_CALIB_Y1 = calibration::larger(y[1], y[2]);
  v.F_CALIB_X3 = calibration::smaller(x[2], x[3]);
  v.F_CALIB_Y3 = calibration::smaller(y[3], y[4]);
  v.F_CALIB_X2 = v.F_CALIB_X1 + (v.F_CALIB_X3 - v.F_CALIB_X1) / 2;
  v.F_CALIB_Y2 = v.F_CALIB_Y1 + (v.F_CALIB_Y3 - v.F_CALIB_Y1) / 2;
  // From the target centres out to the screen edges.
  const int32_t e = extension(v.F_CALIB_X3 - v.F_CALIB_X1 + 1, span.dx, span.twice_w);
  v.F_CALIB_X1 -= e;
  v.F_CALIB_X3 += e;
  const int32_t f = extension(v.F_CALIB_Y3 - v.F_CALIB_Y1 + 1, span.dy, span.twice_h);
  v.F_CALIB_Y1 -= f;
  v.F_CALIB_Y3 += f;
  LIMIT2ADCI(v);
}

void SUM_CALIB2(CalibrationValues& v, const RawPoints& p, Span span) {
  using calibration::extension;
  const auto& x = p.A_CALIB_XX;
  const auto& y = p.A_CALIB_YY;
  const int32_t x1 = x[8], x3 = x[6], y1 = y[5], y3 = y[7];
  const int32_t x2 = (x[5] + x[7]) / 2, y2 = (y[6] + y[8]) / 2;
  // Each half is extended on its own, from the values before extension.
  v.F_CALIB_X1 = x1 - extension(x2 - x1 + 1, span.dx, span.twice_w);
  v.F_CALIB_X3 = x3 + extension(x3 - x2 + 1, span.dx, span.twice_w);
  v.F_CALIB_Y1 = y1 - extension(y2 - y1 + 1, span.dy, span.twice_h);
  v.F_CALIB_Y3 = y3 + extension(y3 - y2 + 1, span.dy, span.twice_h);
  v.F_CALIB_X2 = x2;
  v.F_CALIB_Y2 = y2;
  LIMIT2ADCI(v);
}

void LIMIT2ADCI(CalibrationValues& v) {
  if (v.F_CALIB_X1 < panel::P_ADCIN_MI) v.F_CALIB_X1 = panel::P_ADCIN_MI;
  if (v.F_CALIB_X3 > panel::P_ADCIN_MA) v.F_CALIB_X3 = panel::P_ADCIN_MA;
  if (v.F_CALIB_Y1 < panel::P_ADCIN_MI) v.F_CALIB_Y1 = panel::P_ADCIN_MI;
  if (v.F_CALIB_Y3 > panel::P_ADCIN_MA) v.F_CALIB_Y3 = panel::P_ADCIN_MA;
  // Points from readings inside the converter's range can give none of the
  // values below outside it; a driver that reports readings beyond it must
  // not reach its own converter with words it could never read.
  using calibration::within_converter;
  v.F_CALIB_X1 = within_converter(v.F_CALIB_X1);
  v.F_CALIB_X2 = within_converter(v.F_CALIB_X2);
  v.F_CALIB_X3 = within_converter(v.F_CALIB_X3);
  v.F_CALIB_Y1 = within_converter(v.F_CALIB_Y1);
  v.F_CALIB_Y2 = within_converter(v.F_CALIB_Y2);
  v.F_CALIB_Y3 = within_converter(v.F_CALIB_Y3);
}

}  // namespace calibration
