// The pixel screen as cards of other window arrangements show it: the same
// screens, pixel for pixel, through a 4 KB window, window B alone, reading
// through A and writing through B, and without a window function (the
// window moved only through AX=4F05h), as through one 64 KB window A.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/pixel_session.h"

namespace {

using namespace pixel_test;
using calibration_test::choose_row_by_keys;
using calibration_test::leave_program;
using calibration_test::open_page;
using calibration_test::start;
using test_support::TempFolder;

struct Card {
  const char* name;
  host::VesaOptions vesa;
};

host::VesaOptions card(uint16_t granularity_kb, host::VesaWindows windows, bool window_function) {
  host::VesaOptions v;
  v.granularity_kb = granularity_kb;
  v.windows = windows;
  v.window_function = window_function;
  return v;
}

// The first target's screen, the touch test's screen after all four, then
// Esc out of the test and out of the program. `take` is dump-png when the
// screens are made, expect-png when they are compared.
std::string session(int row, const PixelGeometry& g, const std::string& take, const std::string& folder) {
  return open_page() + choose_row_by_keys(row) + start(false) + "wait 300\n" + take + " " + folder +
         "/prompt.png\n" + touch_targets(g, false) + "wait 200\n" + take + " " + folder + "/test.png\n" +
         "key Esc\nexpect \"CalibrationMode #\"\n" + leave_program();
}

TEST(PixelCards, EveryWindowArrangementDrawsTheSameScreens) {
  const Card cards[] = {
      {"4 KB window", card(4, host::VesaWindows::A, true)},
      {"window B only", card(64, host::VesaWindows::B, true)},
      {"read A, write B", card(64, host::VesaWindows::ReadAWriteB, true)},
      {"no window function", card(64, host::VesaWindows::A, false)},
      {"4 KB, read A, write B, no window function", card(4, host::VesaWindows::ReadAWriteB, false)},
  };
  struct Row {
    int row;
    PixelGeometry geometry;
  };
  for (const Row& r : {Row{17, {640, 480}}, Row{23, {1280, 1024}}}) {
    TempFolder plain;
    // The screens through one 64 KB window A, kept in the data folder.
    const SessionResult made = run_session(plain, session(r.row, r.geometry, "dump-png", plain.path().string()));
    ASSERT_EQ(made.status, 0) << made.diagnostics;
    for (const Card& c : cards) {
      SCOPED_TRACE(testing::Message() << "row " << r.row << ", " << c.name);
      TempFolder dir;
      SessionSetup setup;
      setup.vesa = c.vesa;
      const SessionResult seen = run_session(dir, session(r.row, r.geometry, "expect-png", plain.path().string()), setup);
      EXPECT_EQ(seen.status, 0) << seen.diagnostics;
      EXPECT_EQ(seen.settings.record(r.row).x3, made.settings.record(r.row).x3);
    }
  }
}

}  // namespace
