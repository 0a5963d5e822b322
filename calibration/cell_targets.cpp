// The target steps of the cell screens: one body for every target number
// and both screens, under the names of each.
#include "calibration/cell_screen.h"
#include "calibration/point_reader.h"

namespace calibration {
namespace {

// The cast checks nothing, so the untyped pointer has to be the CellRun that was stored beside
// this function in LiftMessage. say_message clears the message area first, so this text replaces
// the target's prompt.
void show_lift_message(void* screen) {
  CellRun& run = *static_cast<CellRun*>(screen);
  say_message(run, "- OK -", "", "Please LIFT OFF to next step!");
}

// Both named readers end here, so the two screens take a point in the same way. LiftMessage holds
// a bare pointer to run, which must stay alive until read_point returns.
bool read_cell_point(CellRun& run, int n) {
  return read_point(run.c.m, run.points, n, LiftMessage{show_lift_message, &run});
}

}  // namespace

// One body for the sixteen target routines, under the name of each.
bool target_step(CellRun& run, int n, const char* name) {
  ACTIVE_ROUTINE(name, errors::Caller::here());
  // Target and prompt go up before the read, so the user sees where to touch while the reader
  // waits.
  draw_target(run, n);
  MESG_BIOS(run, n);
  // The kind changes only the routine name registered for the read.
  const bool taken = run.screen.kind == CellKind::kStandardVga ? LEARN_READ(run, n) : L16_READ(run, n);
  // Erased before the result is returned, so a point that was not taken leaves no target on the
  // screen either.
  erase_target(run, n);
  return taken;
}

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

}  // namespace calibration
