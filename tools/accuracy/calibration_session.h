// One calibration of one video-mode row with a panel of one mounting, run
// headless in this process: the control panel over the emulated PC with the
// simulated driver, driven by the generated session script. Once the run has
// filed its calibration and its touch test polls the pointer, a grid of
// points is touched on the glass and the pointer the driver gives for each
// is noted; then Esc ends the test and the run stops when the calibration
// page stands again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/block_layout.h"
#include "driver/pointer_extent.h"
#include "driver/raw_to_pointer.h"
#include "host/pc/frame.h"
#include "host/touch/panel_options.h"
#include "host/touch/panel_source.h"
#include "tools/accuracy/mode_geometry.h"

namespace accuracy {

struct SessionOptions {
  int row = 4;
  uint8_t mounting = 0;   // panel direction code of the simulated panel
  int grid = 9;           // grid x grid touches; 0 touches none
  int noise = 0;          // raw jitter of the panel
  bool sides = false;     // side targets instead of corner targets
  bool keep_frame = false;  // keep the touch test's screen
  // A program file beside which the glyph files are found (see
  // host::font_source_folders); empty: this program's own.
  std::string fonts_beside;
  // A recording (evemu) as the panel instead of the simulated one: its
  // first four touches calibrate (the targets of `row`), the ones after
  // them are the touch test's, aimed at the grid's points in turn
  // (grid_points); `mounting` and `noise` are then not used.
  std::string recording;
};

struct TouchSample {
  GlassPoint glass;
  driver::Position pointer;
};

struct SessionResult {
  bool calibrated = false;
  std::string failure;                    // why not, when not
  driver::PointerExtent extent;      // of the mode the touch test ran in
  std::vector<TouchSample> samples;
  std::optional<host::Frame> frame;
  driver::CalibrationRecord record{};     // in force during the touch test
  uint8_t direction = 0;                  // panel direction in force
  double seconds_start_to_page = 0;       // wall time from Enter on "Start" to the page again
  std::string panel_messages;             // what the recording's panel said (values out of range...)
};

// The grid's points: the middles of grid x grid equal fields of the screen.
std::vector<GlassPoint> grid_points(int grid);

// A whole session script run the same way, with a panel of `mounting`:
// the run's status (as the launcher gives it) and the driver's setting
// block at its end.
struct ScriptRun {
  int status = -1;
  std::array<uint8_t, driver::kBlockBytes> block{};
};
// The glyph files come from beside `fonts_beside` (empty: this program).
ScriptRun run_script(const std::string& script_text, uint8_t mounting, const std::string& fonts_beside = {});

// A script run with another panel: a real panel's source (nothing: the
// simulated panel of `options`), and `touched` told of each touch the script
// makes as the driver takes it (virtual time, down or lifted, where).
struct RunPanel {
  host::touch::PanelOptions options;
  std::unique_ptr<host::touch::PanelSource> source;
  std::function<void(uint64_t ns, bool down, double fx, double fy)> touched;
};
ScriptRun run_script(const std::string& script_text, RunPanel panel, const std::string& fonts_beside = {});

// Throws std::runtime_error when its data folder cannot be made or filled.
SessionResult run_calibration_session(const SessionOptions& options);

}  // namespace accuracy
