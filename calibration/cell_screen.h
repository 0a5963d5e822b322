// A calibration run on a cell screen: the screen variables and colour set of
// the mode, the run's raw points and values, and the steps that draw on it.
// All of it lives for one run, on the stack of CALIB_VGA or CALIB_16.
#pragma once

#include <cstdint>
#include <string_view>

#include "calibration/arithmetic.h"
#include "calibration/context.h"
#include "calibration/prompts.h"
#include "state/active_routine.h"

namespace calibration {

enum class CellKind : uint8_t { kStandardVga, kVesaText };

struct CellScreen {
  CellKind kind = CellKind::kStandardVga;
  int mode = 0;      // the mode number, from the row's mode text
  int K = 80, R = 25;  // text columns and rows of the row
  int P_HEAD_R1 = 0, P_HEAD_R2 = 0, P_HEAD_R3 = 0;
  int P_MESG_R1 = 0, P_MESG_R2 = 0, P_MESG_R3 = 0;
  int P_MESG_C1 = 0, P_MESG_C2 = 0;
  int P_HELP_R1 = 0;
  int P_MAX_WW = 0;
  // Colour set.
  int P_DRAW = 0, P_FILL = 0, P_ON = 0, P_PAGE = 0, P_CLEAN = 0;
  int P_COLOR1 = 0, P_COLOR2 = 0, P_COLOR3 = 0, P_COLOR4 = 0;
  char P_MODE = 'T';
};

struct CellRun {
  calibration::Context& c;
  CellScreen screen;
  RawPoints points;
  CalibrationValues values;
  int F_PANELDIR = 0;
  Prompt prompt;
};

// The screen variables of K x R for the kind of screen.
void set_screen_variables(CellScreen& s, CellKind kind, int columns, int rows);

// Modes whose extended graphics font the run replaces and puts back.
constexpr bool cga_graphics(int mode) { return mode >= 0x04 && mode <= 0x06; }

// Text centred in the message width and written at P_MESG_C1.
void say_centred(CellRun& run, int row, std::string_view text, int colour);
void clear_message_area(CellRun& run);
// The three message lines, after the message area is cleared.
void say_message(CellRun& run, std::string_view line1, std::string_view line2, std::string_view line3);
void draw_frame(CellRun& run);
void draw_heading(CellRun& run);

// The top-left cell of target n's 2 x 2 block.
struct Cell {
  int row, column;
};
Cell target_cell(const CellScreen& s, int n);
void draw_target(CellRun& run, int n);
// Clears the block and writes back the frame pieces under it.
void erase_target(CellRun& run, int n);

// The four targets, the direction and values, the commit, the touch test:
// everything after the screen is drawn. CALIB_VGA and CALIB_16 share it.
void run_cell_calibration(CellRun& run);

// The touch test of a cell screen, left by touching "[ESC]" or pressing Esc.
void cell_touch_test(CellRun& run);

// The colour sets of the standard VGA modes and of the VESA text modes.
void MODE_COLOR(calibration::CellScreen& s);
void SET16_COLO(calibration::CellScreen& s);
// Redefines the twelve characters for the mode in force.
void MODE_FONTS(calibration::CellRun& run, errors::Caller caller = errors::Caller::here());
void SET16_FONT(calibration::CellRun& run, errors::Caller caller = errors::Caller::here());
void SETUP_TF(calibration::CellRun& run, errors::Caller caller = errors::Caller::here());
void SET16_TF(calibration::CellRun& run, int height, errors::Caller caller = errors::Caller::here());
void SETUP_XF(calibration::CellRun& run, errors::Caller caller = errors::Caller::here());
void SETUP_GF(calibration::CellRun& run, errors::Caller caller = errors::Caller::here());

// Shows prompt n on the message lines.
void MESG_BIOS(calibration::CellRun& run, int n, errors::Caller caller = errors::Caller::here());
// Target step n (1-8) under the routine name `name`: draw, prompt, read,
// erase. True when the point was taken.
bool target_step(calibration::CellRun& run, int n, const char* name);
// The point reader of the two cell screens (one body).
bool LEARN_READ(calibration::CellRun& run, int n, errors::Caller caller = errors::Caller::here());
bool L16_READ(calibration::CellRun& run, int n, errors::Caller caller = errors::Caller::here());

// Standard VGA rows: sets the mode itself; false only when the BIOS did not.
bool CALIB_VGA(calibration::Context& c, errors::Caller caller = errors::Caller::here());
// VESA text rows, in the mode CALIB_VBE has set. Always true.
bool CALIB_16(calibration::Context& c, errors::Caller caller = errors::Caller::here());

}  // namespace calibration
