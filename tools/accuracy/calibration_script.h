// The session script of one calibration run as a user would make it: open
// "Calibration" from the main menu, move the choice from the record in force
// to the row, switch to the side targets if wanted, "Start", and touch the
// four targets where the screen shows them, each held until it is taken.
#pragma once

#include <string>
#include <vector>

#include "tools/accuracy/mode_geometry.h"

namespace accuracy {

// The text of the script; `row_in_force` is the row the page starts on.
std::string calibration_script(const ModeGeometry& mode, int row_in_force, bool sides);

// One session that calibrates each row in turn with corner targets, ends
// each touch test with Esc and at the end leaves the program, which saves.
std::string calibrations_in_turn(const std::vector<int>& rows, int row_in_force);

// How many of the script's commands come after the Enter on "Start".
int commands_after_start(const ModeGeometry& mode, bool sides);

}  // namespace accuracy
