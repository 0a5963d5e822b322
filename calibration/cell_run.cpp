// A calibration run on a cell screen, from the mode set to the touch test.
#include <array>

#include "calibration/cell_screen.h"
#include "calibration/commit.h"
#include "calibration/direction.h"
#include "calibration/video_texts.h"
#include "console/text_output.h"
#include "device/bios_video.h"
#include "device/pointer.h"
#include "device/tones.h"
#include "graphics/bios_font.h"
#include "graphics/palette.h"

namespace calibration {
namespace {

using TargetStep = bool (*)(CellRun&);

constexpr std::array<TargetStep, 8> kVgaSteps{LEARN_1ST_, LEARN_2ND_, LEARN_3RD_, LEARN_4TH_,
                                              LEARN_5TH_, LEARN_6TH_, LEARN_7TH_, LEARN_8TH_};
constexpr std::array<TargetStep, 8> kVesaTextSteps{L16_1ST_PO, L16_2ND_PO, L16_3RD_PO, L16_4TH_PO,
                                                   L16_5TH_PO, L16_6TH_PO, L16_7TH_PO, L16_8TH_PO};

void white_register_255(pc::Machine& m) {
  constexpr std::array<uint8_t, 3> kWhite{63, 63, 63};
  SET_PIXEL(m, kWhite, 255, 1);
}

// Mode 13h shows its screen in registers 11-15, set to white, red,
// yellow, green and dark blue (one register at a time).
void mode13_registers(pc::Machine& m) {
  constexpr uint8_t kColours[5][3] = {{63, 63, 63}, {63, 0, 0}, {63, 63, 0}, {0, 63, 0}, {0, 0, 32}};
  for (int i = 0; i < 5; ++i) SET_PIXEL(m, kColours[i], 15 - i, 1);
}

void clear_screen(CellRun& run) {
  DOS_CLSWIN(run.c.m, 0, 0, run.screen.R - 1, run.screen.K - 1, run.screen.P_FILL);
}

void prepare(CellRun& run, int row) {
  const panel::VideoMode& v = video_row(row);
  set_screen_variables(run.screen, run.screen.kind, v.columns, v.rows);
}

// The four targets; false when one was broken off with Esc.
bool take_targets(CellRun& run) {
  const auto& steps = run.screen.kind == CellKind::kStandardVga ? kVgaSteps : kVesaTextSteps;
  const int first = first_target(run_mode(run.c.s));
  for (int n = first; n < first + 4; ++n)
    if (!steps[static_cast<std::size_t>(n - 1)](run)) return false;
  return true;
}

}  // namespace

void run_cell_calibration(CellRun& run) {
  panel::Context& c = run.c;
  const CellScreen& s = run.screen;
  const bool put_back_font = s.kind == CellKind::kStandardVga && cga_graphics(s.mode);
  struct FontKeeper {
    panel::Context& c;
    bool active;
    ~FontKeeper() {
      if (active) XF_RESET(c.graphics());
    }
  };

  bool committed = false;
  {
    FontKeeper keeper{c, put_back_font};
    if (!take_targets(run)) return;
    run.F_PANELDIR = 0;
    if (!PD_CHECK(c, run.points, run.F_PANELDIR)) return;
    const int mode = run_mode(c.s);
    if (run.F_PANELDIR > 0) PD_MAKE(run.points, mode, run.F_PANELDIR);
    if (mode == 0) {
      SUM_CALIB1(run.values, run.points, corner_cells(s.K, s.R));
    } else {
      SUM_CALIB2(run.values, run.points, side_cells(s.K, s.R));
    }
    commit_values(c, run.values, c.s.P_CALIBRAT);
    committed = true;
  }  // the extended graphics font goes back before the pointer driver is reset
  if (!committed) return;
  commit_direction(c, run.F_PANELDIR);
  if (MOUSE_INIT(c.m) == 0) {
    BEEP_ERROR(c.m);
    return;
  }
  cell_touch_test(run);
}

}  // namespace calibration

using calibration::CellKind;
using calibration::CellRun;

bool CALIB_VGA(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_VGA", caller);
  CellRun run{c, {}, {}, {}, 0, {}};
  const int row = c.s.P_CALIBRAT;
  run.screen.kind = CellKind::kStandardVga;
  run.screen.mode = HEX2INT(calibration::video_row(row).mode);
  SET_VMODE(c.m, run.screen.mode);
  if (GET_VMODE(c.m) != run.screen.mode) return false;
  calibration::prepare(run, row);
  MODE_COLOR(run.screen);
  if (run.screen.mode == 0x13) calibration::mode13_registers(c.m);
  calibration::clear_screen(run);
  MODE_FONTS(run);
  calibration::white_register_255(c.m);
  console::show_text_cursor(c.m, false);
  calibration::draw_frame(run);
  calibration::clear_message_area(run);
  calibration::draw_heading(run);
  calibration::run_cell_calibration(run);
  return true;
}

bool CALIB_16(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_16", caller);
  CellRun run{c, {}, {}, {}, 0, {}};
  const int row = c.s.P_CALIBRAT;
  run.screen.kind = CellKind::kVesaText;
  run.screen.mode = HEX2INT(calibration::video_row(row).mode);
  calibration::prepare(run, row);
  SET16_COLO(run.screen);
  SET16_FONT(run);
  calibration::white_register_255(c.m);
  console::show_text_cursor(c.m, false);
  calibration::clear_screen(run);
  calibration::draw_frame(run);
  calibration::clear_message_area(run);
  calibration::draw_heading(run);
  calibration::run_cell_calibration(run);
  return true;
}
