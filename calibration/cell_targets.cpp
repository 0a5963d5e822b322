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

bool target_step(CellRun& run, int n) {
  draw_target(run, n);
  MESG_BIOS(run, n);
  const bool taken = run.screen.kind == CellKind::kStandardVga ? LEARN_READ(run, n) : L16_READ(run, n);
  erase_target(run, n);
  return taken;
}

}  // namespace
}  // namespace calibration

using calibration::CellRun;

bool LEARN_READ(CellRun& run, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("LEARN_READ", caller);
  return calibration::read_cell_point(run, n);
}

bool L16_READ(CellRun& run, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("L16_READ", caller);
  return calibration::read_cell_point(run, n);
}

bool LEARN_1ST_(CellRun& run) { ACTIVE_ROUTINE("LEARN_1ST_", errors::Caller::here()); return calibration::target_step(run, 1); }
bool LEARN_2ND_(CellRun& run) { ACTIVE_ROUTINE("LEARN_2ND_", errors::Caller::here()); return calibration::target_step(run, 2); }
bool LEARN_3RD_(CellRun& run) { ACTIVE_ROUTINE("LEARN_3RD_", errors::Caller::here()); return calibration::target_step(run, 3); }
bool LEARN_4TH_(CellRun& run) { ACTIVE_ROUTINE("LEARN_4TH_", errors::Caller::here()); return calibration::target_step(run, 4); }
bool LEARN_5TH_(CellRun& run) { ACTIVE_ROUTINE("LEARN_5TH_", errors::Caller::here()); return calibration::target_step(run, 5); }
bool LEARN_6TH_(CellRun& run) { ACTIVE_ROUTINE("LEARN_6TH_", errors::Caller::here()); return calibration::target_step(run, 6); }
bool LEARN_7TH_(CellRun& run) { ACTIVE_ROUTINE("LEARN_7TH_", errors::Caller::here()); return calibration::target_step(run, 7); }
bool LEARN_8TH_(CellRun& run) { ACTIVE_ROUTINE("LEARN_8TH_", errors::Caller::here()); return calibration::target_step(run, 8); }
bool L16_1ST_PO(CellRun& run) { ACTIVE_ROUTINE("L16_1ST_PO", errors::Caller::here()); return calibration::target_step(run, 1); }
bool L16_2ND_PO(CellRun& run) { ACTIVE_ROUTINE("L16_2ND_PO", errors::Caller::here()); return calibration::target_step(run, 2); }
bool L16_3RD_PO(CellRun& run) { ACTIVE_ROUTINE("L16_3RD_PO", errors::Caller::here()); return calibration::target_step(run, 3); }
bool L16_4TH_PO(CellRun& run) { ACTIVE_ROUTINE("L16_4TH_PO", errors::Caller::here()); return calibration::target_step(run, 4); }
bool L16_5TH_PO(CellRun& run) { ACTIVE_ROUTINE("L16_5TH_PO", errors::Caller::here()); return calibration::target_step(run, 5); }
bool L16_6TH_PO(CellRun& run) { ACTIVE_ROUTINE("L16_6TH_PO", errors::Caller::here()); return calibration::target_step(run, 6); }
bool L16_7TH_PO(CellRun& run) { ACTIVE_ROUTINE("L16_7TH_PO", errors::Caller::here()); return calibration::target_step(run, 7); }
bool L16_8TH_PO(CellRun& run) { ACTIVE_ROUTINE("L16_8TH_PO", errors::Caller::here()); return calibration::target_step(run, 8); }
