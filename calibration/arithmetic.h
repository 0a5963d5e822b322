// From the four raw points of a run to the six calibration values: how the
// panel is mounted (direction pattern and code), the points brought into the
// screen's orientation, the values extrapolated to the screen edges and kept
// within the converter's range.
#pragma once

#include <array>
#include <cstdint>

#include "console/fixed_text.h"

namespace calibration {

// Target numbers 1-8 index the lists directly; entry 0 is unused.
struct RawPoints {
  std::array<int32_t, 9> A_CALIB_XX{};
  std::array<int32_t, 9> A_CALIB_YY{};
};

// Raw X at the left edge, middle, right edge; raw Y at the top, middle, bottom.
struct CalibrationValues {
  int32_t F_CALIB_X1 = 0, F_CALIB_X2 = 0, F_CALIB_X3 = 0;
  int32_t F_CALIB_Y1 = 0, F_CALIB_Y2 = 0, F_CALIB_Y3 = 0;
};

// Centre-to-centre spans of the targets and the inset of the outer centres
// from the screen edges, in the screen's unit. The spans are kept in halves,
// because the side targets' span of a 25-row screen is 11.5 rows.
struct Span {
  int32_t twice_w, twice_h;
  int32_t dx, dy;
};

// Corner targets on K x R cells: W = K - 2, H = R - 2, inset 1.
constexpr Span corner_cells(int columns, int rows) { return Span{2 * (columns - 2), 2 * (rows - 2), 1, 1}; }
// Side targets on K x R cells: W = (K - 2) / 2, H = (R - 2) / 2 with its fraction.
constexpr Span side_cells(int columns, int rows) { return Span{columns - 2, rows - 2, 1, 1}; }
// The pixel screen: W = width - 16, H = height - 32, insets 8 and 16; halved for side targets.
constexpr Span corner_pixels(int width, int height) { return Span{2 * (width - 16), 2 * (height - 32), 8, 16}; }
constexpr Span side_pixels(int width, int height) { return Span{width - 16, height - 32, 8, 16}; }

using Pattern = console::FixedText<8>;

inline constexpr int kNoDirection = 255;

// The targets a run uses: 1-4 for corner targets (mode 0), 5-8 for side targets.
constexpr int first_target(int calibration_mode) { return calibration_mode == 0 ? 1 : 5; }

// Eight "0"/"1" for X, Y of the reference corners top-left, top-right,
// bottom-right, bottom-left; "1" from 512 up.
calibration::Pattern PD_STRING(const calibration::RawPoints& p, int calibration_mode);
// 0-3 for the four unexchanged orientations, 255 for any other pattern.
int PD_CODE(std::string_view pattern);
// Mirrors raw X (bit value 1) and raw Y (bit value 2) of the run's targets as 1023 - value.
void PD_MAKE(calibration::RawPoints& p, int calibration_mode, int code);
// Exchanges raw X and raw Y of the run's targets (direction bit value 4).
void exchange_axes(calibration::RawPoints& p, int calibration_mode);

void SUM_CALIB1(calibration::CalibrationValues& v, const calibration::RawPoints& p, calibration::Span span);
void SUM_CALIB2(calibration::CalibrationValues& v, const calibration::RawPoints& p, calibration::Span span);
// X1 and Y1 not below 0, X3 and Y3 not above 1023. Values that only raw
// readings outside 0..1023 can produce are brought into that range too.
void LIMIT2ADCI(calibration::CalibrationValues& v);

}  // namespace calibration
