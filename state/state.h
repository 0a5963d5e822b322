// The control panel's program-wide variables, with the values they start
// with. Constant tables live in their own headers (video_modes.h,
// value_names.h, panel_palette.h, button_lamps.h, identity.h).
#pragma once

#include <array>
#include <cstdint>

#include "console/fixed_text.h"
#include "graphics/context.h"
#include "state/calibration_records.h"
#include "state/dialog.h"
#include "state/handler_state.h"
#include "state/identity.h"
#include "state/menu_table.h"
#include "state/pointer_state.h"
#include "state/screen_save.h"
#include "state/video_modes.h"

namespace panel {

struct State {
  // What the video mode, palette and font routines keep between calls.
  graphics::State graphics;
  // The run-time error handler in force and the screen under its box.
  errors::HandlerState error_system;

  // Identity and title.
  console::FixedText<kOemNameBytes> P_OEM_NAME{kDefaultOemName};
  console::FixedText<80> P_SYSTEM{kProductTitle};
  std::array<uint8_t, 8> P_INFO{};  // the driver's identity block
  // The driver answered with the identity: its pointer can be used (the
  // error box takes presses from then on).
  bool touch_driver_found = false;

  // The driver's setting block: a 540-byte setting area and a 128-byte path.
  static constexpr int16_t P_INI_LEN = 540;
  static constexpr int16_t P_INF_SIZE = P_INI_LEN + 128;
  std::array<uint8_t, P_INF_SIZE> P_INF_DATA{};

  // Settings, block bytes 0-11.
  int16_t P_SERIALPO = 0;
  int16_t P_BAUDRATE = 0;
  int16_t P_VIRTUALB = 0;
  int16_t P_FEEDBACK = 0;
  int16_t P_SENSITIV = 0;
  int16_t P_CURSORSU = 0;
  int16_t P_ACCELERA = 0;
  int16_t P_MOUSEHSP = 0;
  int16_t P_MOUSEVSP = 0;
  int16_t P_CALIBRAT = 0;
  int16_t P_PANELDIR = 0;
  int16_t P_CALIBMOD = 0;

  bool P_BOTH_SPE = true;  // the Mouse Speed page moves both speeds together
  bool P_DO_CALIB = false;  // "Start" on the calibration page asked for a run

  // Screen area saved under the dialog that is open.
  ScreenSave saved;

  // The description of the dialog on show (one at a time).
  Dialog dialog;

  // Pointer state as the last poll found it.
  PointerState pointer;

  // The palette found at start-up, put back at exit.
  std::array<uint8_t, 17> P_DAC16_ID{};
  std::array<uint8_t, 48> P_DAC16_TE{};

  // Calibration record k (from 1) is A_CALIBRAT[k - 1], for A_VIDEO row k.
  CalibrationTable A_CALIBRAT{};

  // Main menu.
  std::array<MenuEntry, kMenuEntries> A_MENU{};
  int16_t P_MIN_JOB = 1;
  int16_t P_MAX_JOB = static_cast<int16_t>(kMenuEntries);
  int16_t P_NOW_JOB = static_cast<int16_t>(kMenuEntries);
};

// Menu entry `entry` (1-9), and the one whose page is open.
inline MenuEntry& menu_entry(State& s, int entry) { return s.A_MENU[static_cast<std::size_t>(entry - 1)]; }
inline const MenuEntry& menu_entry(const State& s, int entry) { return s.A_MENU[static_cast<std::size_t>(entry - 1)]; }
inline const MenuEntry& current_entry(const State& s) { return menu_entry(s, s.P_NOW_JOB); }

}  // namespace panel
