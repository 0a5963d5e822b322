// A mouse click in the terminal, read in one piece with its release, is
// taken as a calibration point: the release waits until the program has
// seen the finger down, and the readings of the resting finger cost what
// they cost on a real PC.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "calibration/point_reader.h"
#include "host/touch/driver_factory.h"
#include "host/ui/interactive_session.h"
#include "host/ui/terminal_frontend.h"
#include "tests/support/program_run.h"
#include "tests/ui/pipe_terminal.h"

namespace {

TEST(TerminalClick, IsTakenAsACalibrationPoint) {
  test_support::TempFolder drive_c;
  host::EmulatedPc pc{host::PcConfig{drive_c.path()}};
  std::ostringstream warnings;
  auto driver = host::touch::make_driver(host::touch::DriverKind::Touch, host::touch::PanelOptions{}, pc,
                                         drive_c.path(), warnings);
  pc.install_int33(driver.get());
  pc.set_pointer_input(driver.get());

  ui_test::PipeTerminal terminal;
  host::TerminalFrontend frontend(terminal.options());
  frontend.open();
  host::InteractiveSession session(frontend);
  pc.set_hooks(&session);

  // What the frontend draws is drained, and an Esc comes after three
  // seconds in case the point is never taken.
  std::atomic<bool> done{false};
  std::thread drain([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done) {
      terminal.drawn();
      if (std::chrono::steady_clock::now() > until) {
        terminal.type("\x1b");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    while (!done) {
      terminal.drawn();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });

  terminal.type("\x1b[<0;41;13M\x1b[<0;41;13m");  // press and release, read together
  calibration::RawPoints points;
  const auto began = std::chrono::steady_clock::now();
  const bool taken = calibration::read_point(pc, points, 1, calibration::LiftMessage{nullptr, nullptr});
  const auto took = std::chrono::steady_clock::now() - began;
  done = true;
  drain.join();
  pc.set_hooks(nullptr);
  frontend.close();
  pc.install_int33(nullptr);
  pc.set_pointer_input(nullptr);

  EXPECT_TRUE(taken);
  EXPECT_LT(took, std::chrono::seconds(2));
  // The middle of cell (12, 40) of 80 x 25 in converter units.
  EXPECT_NEAR(points.A_CALIB_XX[1], 40.5 / 80 * 1023, 2);
  EXPECT_NEAR(points.A_CALIB_YY[1], 12.5 / 25 * 1023, 2);
}

}  // namespace
