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

void append_moves(std::string& s, int from_row, int to_row) {
  const int steps = to_row - from_row;
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) s += steps < 0 ? "key Up\n" : "key Down\n";
}

void append_targets(std::string& s, const ModeGeometry& mode, bool sides) {
  for (const GlassPoint& p : target_points(mode, sides)) {
    s += "touch " + fraction(p.fx) + " " + fraction(p.fy) + "\n";
    s += "wait " + std::to_string(kHoldMs) + "\n";
    s += "lift\n";
  }
}

// The pixel screen in 320 x 200 waits for a key on the console before its
// touch test.
constexpr int kCommandsOfTheKeyWait = 2;

bool waits_for_a_key(const ModeGeometry& mode) { return !mode.cell_screen && shown_row(mode.row) == 15; }

void append_key_wait(std::string& s, const ModeGeometry& mode) {
  if (waits_for_a_key(mode)) s += "expect \"Press any key to continue...\"\nkey Space\n";
}

constexpr const char* kOpenThePage =
    "expect \"Save & Exit\"\n"
    "key Up\n"  // from "Save & Exit" to "Calibration"
    "key Enter\n"
    "expect \"CalibrationMode #1\"\n";

}  // namespace

std::string calibration_script(const ModeGeometry& mode, int row_in_force, bool sides) {
  std::string s = kOpenThePage;
  append_moves(s, row_in_force, mode.row);
  s += "key Tab\n";  // to "Start"
  if (sides) {
    s += "key Right\nkey Enter\n";  // "CalibrationMode #1" becomes "#2"
    s += "expect \"CalibrationMode #2\"\n";
    s += "key Left\n";
  }
  s += "key Enter\n";
  append_targets(s, mode, sides);
  append_key_wait(s, mode);
  return s;
}

std::string calibrations_in_turn(const std::vector<int>& rows, int row_in_force) {
  std::string s = kOpenThePage;
  int chosen = row_in_force;
  for (int row : rows) {
    append_moves(s, chosen, row);
    chosen = row;
    s += "key Tab\nkey Enter\n";  // "Start"
    append_targets(s, mode_geometry(row), false);
    append_key_wait(s, mode_geometry(row));
    s += "wait 10\nkey Esc\n";  // the touch test runs: Esc ends it
    s += "expect \"CalibrationMode #1\"\n";  // the page again, on its options
  }
  s += "key Esc\nexpect \"Save & Exit\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n";
  return s;
}

int commands_after_start(const ModeGeometry& mode, bool) {
  return 4 * kCommandsPerTarget + (waits_for_a_key(mode) ? kCommandsOfTheKeyWait : 0);
}

}  // namespace accuracy
