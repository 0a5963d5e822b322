#include "tests/dosbox/pixel_keys.h"

#include <vector>

#include "tests/dosbox/calibration_script.h"

namespace dosbox_test {

const std::string kOpenPage = "expect \"Save & Exit\"\ntouch-cell 19 15\nlift\nexpect \"CalibrationMode #1\"\n";
const std::string kToCommands = "key Tab\n";
const std::string kStart = "key Enter\n";

std::string choose_row(int row, const std::string& mode) {
  const int cell_row = 6 + (row - 1) % 12, cell_column = 10 + 15 * ((row - 1) / 12);
  return "touch-cell " + std::to_string(cell_row) + " " + std::to_string(cell_column) + "\nwait 100\nlift\nexpect \"Mode #" +
         mode + "\"\n";
}

std::string page_and_leave(int calibration_mode) {
  return "expect \"CalibrationMode #" + std::to_string(calibration_mode) +
         "\"\nkey Esc\nexpect \"Various Functions\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n";
}

// The screen shows no text the key feeder can read (and the 320 x 200
// screen's console lines go to the redirected output), so waits pace the
// run, each long enough for DOSBox to draw. A touch is held until its
// target is surely up and taken, and lifted before the next one comes up;
// the 320 x 200 screen's key goes in once the last target is read (the
// target loop takes keys) and waits in the type-ahead for the screen's
// prompt; the key feeder's touches wait for the type-ahead to be empty,
// so the touch on "[ESC]" follows the key.
std::string pixel_calibration(const PixelRow& r, bool side_targets, TestEnd end) {
  std::vector<GlassPoint> points;
  for (int n = side_targets ? 5 : 1, last = n + 4; n < last; ++n) {
    const auto [x, y] = pixel_test::target_box(r.shown, n);
    points.push_back(pixel_target_point(x + 8, y + 16, r.shown.width, r.shown.height));
  }
  std::string s = kStart + "wait 3000\n" + target_touches(points, 1200, 1500) + "wait 1500\n";
  if (r.shown.width == 320) s += "key a\nwait 3000\n";
  if (end == TestEnd::kEscKey) return s + "key Esc\n";
  const auto [fx, fy] = pixel_test::escape_label(r.shown);
  return s + "wait 1000\n" + target_touches({{fx, fy}}, 1200, 0);
}

std::string calibration_session(const PixelRow& r, TestEnd end) {
  return kOpenPage + choose_row(r.row, r.mode) + kToCommands + pixel_calibration(r, false, end) + page_and_leave(1);
}

}  // namespace dosbox_test
