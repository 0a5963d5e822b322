#include "tools/accuracy/calibration_script.h"

#include <cstdio>

namespace accuracy {
namespace {

// A target's touch: down, held long enough for 1025 steady readings, lifted.
constexpr int kCommandsPerTarget = 3;
constexpr int kHoldMs = 100;

std::string fraction(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9f", value);
  return text;
}

}  // namespace

std::string calibration_script(const ModeGeometry& mode, int row_in_force, bool sides) {
  std::string s;
  s += "expect \"Save & Exit\"\n";
  s += "key Up\n";  // from "Save & Exit" to "Calibration"
  s += "key Enter\n";
  s += "expect \"CalibrationMode #1\"\n";
  const int steps = mode.row - row_in_force;
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) s += steps < 0 ? "key Up\n" : "key Down\n";
  s += "key Tab\n";  // to "Start"
  if (sides) {
    s += "key Right\nkey Enter\n";  // "CalibrationMode #1" becomes "#2"
    s += "expect \"CalibrationMode #2\"\n";
    s += "key Left\n";
  }
  s += "key Enter\n";
  for (const GlassPoint& p : target_points(mode, sides)) {
    s += "touch " + fraction(p.fx) + " " + fraction(p.fy) + "\n";
    s += "wait " + std::to_string(kHoldMs) + "\n";
    s += "lift\n";
  }
  return s;
}

int commands_after_start(const ModeGeometry&, bool) { return 4 * kCommandsPerTarget; }

}  // namespace accuracy
