// padconf-accuracy --recording FILE: how a real panel's touches land. The
// recording (evemu) is played as the panel of a headless calibration of one
// row; its first four touches are the calibration's, at the four corner
// targets as the screen shows them. Every touch after them falls in the
// touch test, and is taken as aimed at the grid's points in turn (the
// middles of grid x grid equal fields, row by row from the top left): that
// is where the finger was. For each the report gives where the pointer
// stood when the finger lifted and how far that is from the point, then the
// mean and worst in pixels and cells as the table of the simulated runs.
#pragma once

#include <ostream>
#include <string>

namespace accuracy {

// The exit status: 0 when every touch meets the goal, 1 when one misses it
// or the calibration did not go through, 2 when the recording cannot be read.
int report_recording(const std::string& file, int row, int grid, std::ostream& out, std::ostream& err);

}  // namespace accuracy
