// A calibration run on a cell screen, from the mode set to the touch test.
#include <array>

#include "calibration/cell_screen.h"
#include "calibration/commit.h"
#include "calibration/run_steps.h"
#include "calibration/video_texts.h"
#include "console/text_output.h"
#include "device/bios_video.h"
#include "device/pointer.h"
#include "device/tones.h"
#include "graphics/bios_font.h"
#include "graphics/palette.h"

namespace calibration {
namespace {

// The routine names the target steps 1-8 run under, by screen.
constexpr std::array<const char*, 8> kVgaSteps{"LEARN_1ST_", "LEARN_2ND_", "LEARN_3RD_", "LEARN_4TH_",
                                               "LEARN_5TH_", "LEARN_6TH_", "LEARN_7TH_", "LEARN_8TH_"};
constexpr std::array<const char*, 8> kVesaTextSteps{"L16_1ST_PO", "L16_2ND_PO", "L16_3RD_PO", "L16_4TH_PO",
                                                    "L16_5TH_PO", "L16_6TH_PO", "L16_7TH_PO", "L16_8TH_PO"};

void white_register_255(pc::Machine& m) {
  constexpr std::array<uint8_t, 3> kWhite{63, 63, 63};
  graphics::SET_PIXEL(m, kWhite, 255, 1);
}

// Mode 13h shows its screen in registers 11-15, set to white, red,
// yellow, green and dark blue (one register at a time).
void mode13_registers(pc::Machine& m) {
  constexpr uint8_t kColours[5][3] = {{63, 63, 63}, {63, 0, 0}, {63, 63, 0}, {0, 63, 0}, {0, 0, 32}};
  for (int i = 0; i < 5; ++i) graphics::SET_PIXEL(m, kColours[i], 15 - i, 1);
}

void clear_screen(CellRun& run) {
  device::DOS_CLSWIN(run.c.m, 0, 0, run.screen.R - 1, run.screen.K - 1, run.screen.P_FILL);
}

// The kind, mode number and screen variables of the row in force.
void prepare(CellRun& run, CellKind kind) {
  const panel::VideoMode& v = video_row(run.c.P_CALIBRAT);
  run.screen.mode = HEX2INT(v.mode);
  set_screen_variables(run.screen, kind, v.columns, v.rows);
}

// The frame, the message area and the heading on the cleared screen, then
// the run itself.
void draw_and_run(CellRun& run) {
  draw_frame(run);
  clear_message_area(run);
  draw_heading(run);
  run_cell_calibration(run);
}

}  // namespace

void run_cell_calibration(CellRun& run) {
  calibration::Context& c = run.c;
  const CellScreen& s = run.screen;
  const bool put_back_font = s.kind == CellKind::kStandardVga && cga_graphics(s.mode);
  struct FontKeeper {
    calibration::Context& c;
    bool active;
    ~FontKeeper() {
      if (active) XF_RESET(c.graphics());
    }
  };

  bool committed = false;
  {
    FontKeeper keeper{c, put_back_font};
    if (!take_targets(run, s.kind == CellKind::kStandardVga ? kVgaSteps : kVesaTextSteps)) return;
    if (!values_from_points(c, run.points, run.F_PANELDIR, run.values, corner_cells(s.K, s.R), side_cells(s.K, s.R)))
      return;
    commit_values(c, run.values, c.P_CALIBRAT);
    committed = true;
  }  // the extended graphics font goes back before the pointer driver is reset
  if (!committed) return;
  commit_direction(c, run.F_PANELDIR);
  if (device::MOUSE_INIT(c.m) == 0) {
    device::BEEP_ERROR(c.m);
    return;
  }
  cell_touch_test(run);
}

}  // namespace calibration

using calibration::CellKind;
using calibration::CellRun;

namespace calibration {

bool CALIB_VGA(calibration::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_VGA", caller);
  CellRun run{c, {}, {}, {}, 0, {}};
  calibration::prepare(run, CellKind::kStandardVga);
  device::SET_VMODE(c.m, run.screen.mode);
  if (device::GET_VMODE(c.m) != run.screen.mode) return false;
  MODE_COLOR(run.screen);
  if (run.screen.mode == 0x13) calibration::mode13_registers(c.m);
  calibration::clear_screen(run);
  MODE_FONTS(run);
  calibration::white_register_255(c.m);
  console::show_text_cursor(c.m, false);
  calibration::draw_and_run(run);
  return true;
}

bool CALIB_16(calibration::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_16", caller);
  CellRun run{c, {}, {}, {}, 0, {}};
  calibration::prepare(run, CellKind::kVesaText);
  SET16_COLO(run.screen);
  SET16_FONT(run);
  calibration::white_register_255(c.m);
  console::show_text_cursor(c.m, false);
  calibration::clear_screen(run);
  calibration::draw_and_run(run);
  return true;
}

}  // namespace calibration
