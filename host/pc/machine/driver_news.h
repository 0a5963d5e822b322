// What the resident driver has to tell the person in front of the PC
// besides the screen: how its settings file loaded, the last calibration a
// program filed with it, when the panel last reported a touch. Frontends
// show it beside the emulated screen (the terminal's status line, the
// window's title); the programs never see it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// One accepted calibration run, as the driver saw it arrive: the points it
// took, the record and panel direction the program sent.
struct FiledCalibration {
  uint32_t serial = 0;  // 1 for the first run of the session, counting up
  // Raw X at the left edge, middle, right edge and raw Y at the top, middle,
  // bottom, as the run sent them.
  std::array<int, 3> x{}, y{};
  int direction = 0;    // panel direction code 0-7
  int filed_row = 0;    // the row the values were filed under (1-43)
  bool sides = false;   // side targets (calibration mode 1), else corner targets
  // The four points of the run, in the order it took them, each with the
  // centre of the target shown then in fractions of the screen; absent when
  // the driver could not tell all four.
  struct Point {
    int raw_x = 0, raw_y = 0;
    double target_fx = 0, target_fy = 0;
  };
  std::optional<std::array<Point, 4>> points;
};

struct DriverNews {
  // What loading the settings file reported, one warning a line; empty when
  // it loaded cleanly.
  std::string load_warnings;
  std::optional<FiledCalibration> calibration;
  int row_in_force = 0;        // the calibration record in force now; 0 unknown
  bool touched = false;        // a finger is on the glass now
  std::optional<uint64_t> last_touch_ns;  // virtual time the panel last reported a touch
  // What a real panel (input device, recording) said during the run, one
  // line each: a device unplugged. Empty with the simulated panel.
  std::string panel_messages;
};

}  // namespace host
