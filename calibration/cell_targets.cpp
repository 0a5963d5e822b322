// The target steps of the cell screens: one body for every target number
// and both screens, under the names of each.
#include "calibration/cell_screen.h"
#include "calibration/point_reader.h"

namespace calibration {
namespace {

void show_lift_message(void* screen) {
  CellRun& run = *static_cast<CellRun*>(screen);
  say_message(run, "- OK -", "", "Please LIFT OFF to next step!");
}

bool read_cell_point(CellRun& run, int n) {
  return read_point(run.c.m, run.points, n, LiftMessage{show_lift_message, &run});
}

// One body for the sixteen target routines, under the name of each.
bool target_step(CellRun& run, int n, const char* name) {
  ACTIVE_ROUTINE(name, errors::Caller::here());
  draw_target(run, n);
  MESG_BIOS(run, n);
  const bool taken = run.screen.kind == CellKind::kStandardVga ? LEARN_READ(run, n) : L16_READ(run, n);
  erase_target(run, n);
  return taken;
}

}  // namespace
}  // namespace calibration

using calibration::CellRun;

namespace calibration {

bool LEARN_READ(CellRun& run, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("LEARN_READ", caller);
  return calibration::read_cell_point(run, n);
}

bool L16_READ(CellRun& run, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("L16_READ", caller);
  return calibration::read_cell_point(run, n);
}

bool LEARN_1ST_(CellRun& run) { return calibration::target_step(run, 1, "LEARN_1ST_"); }
bool LEARN_2ND_(CellRun& run) { return calibration::target_step(run, 2, "LEARN_2ND_"); }
bool LEARN_3RD_(CellRun& run) { return calibration::target_step(run, 3, "LEARN_3RD_"); }
bool LEARN_4TH_(CellRun& run) { return calibration::target_step(run, 4, "LEARN_4TH_"); }
bool LEARN_5TH_(CellRun& run) { return calibration::target_step(run, 5, "LEARN_5TH_"); }
bool LEARN_6TH_(CellRun& run) { return calibration::target_step(run, 6, "LEARN_6TH_"); }
bool LEARN_7TH_(CellRun& run) { return calibration::target_step(run, 7, "LEARN_7TH_"); }
bool LEARN_8TH_(CellRun& run) { return calibration::target_step(run, 8, "LEARN_8TH_"); }
bool L16_1ST_PO(CellRun& run) { return calibration::target_step(run, 1, "L16_1ST_PO"); }
bool L16_2ND_PO(CellRun& run) { return calibration::target_step(run, 2, "L16_2ND_PO"); }
bool L16_3RD_PO(CellRun& run) { return calibration::target_step(run, 3, "L16_3RD_PO"); }
bool L16_4TH_PO(CellRun& run) { return calibration::target_step(run, 4, "L16_4TH_PO"); }
bool L16_5TH_PO(CellRun& run) { return calibration::target_step(run, 5, "L16_5TH_PO"); }
bool L16_6TH_PO(CellRun& run) { return calibration::target_step(run, 6, "L16_6TH_PO"); }
bool L16_7TH_PO(CellRun& run) { return calibration::target_step(run, 7, "L16_7TH_PO"); }
bool L16_8TH_PO(CellRun& run) { return calibration::target_step(run, 8, "L16_8TH_PO"); }

}  // namespace calibration
