// The driver over a real panel (a recording): its touches arrive at the
// INT 33h calls once their time has come, and the mouse is a mouse only.
#include <gtest/gtest.h>

#include "host/touch/panel_sources.h"
#include "tests/host_touch/driver_fixture.h"
#include "tests/support/evemu_text.h"

namespace host::touch::testing {
namespace {

class RealPanelDriver : public DriverTest {
 protected:
  TouchDriver& start_with(const test_support::EvemuRecording& rec, const char* items = "") {
    test_support::write_text(drive_ / "touches.evemu", rec.text());
    std::string error;
    PanelOptions options = *parse_panel_options(items, error);
    options.recording = (drive_ / "touches.evemu").string();
    OpenedPanel opened = open_panel_source(options);
    EXPECT_TRUE(opened.source) << opened.refusal;
    driver_ = make_driver(DriverKind::Touch, options, pc_, drive_.path(), warnings_, std::move(opened.source));
    pc_.install_int33(driver_.get());
    pc_.set_pointer_input(driver_.get());
    return *driver_;
  }
  pc::Regs raw() { return int33(0x8003); }
};

TEST_F(RealPanelDriver, TouchesArriveAtTheirTimeAndTheMouseDoesNotTouch) {
  test_support::EvemuRecording rec{test_support::EvemuDevice{"Panel", 200, 3900, 200, 3900, true, false}};
  rec.touch(0.2, 100, 900, 0.3);
  start_with(rec);
  touch(0.5, 0.5);  // a mouse press in the window
  EXPECT_EQ(raw().bx, 0) << "a mouse press is no touch while a real panel is in use";
  pc_.advance_time_to(200'000'000);
  const pc::Regs down = raw();
  EXPECT_EQ(down.bx, 8);
  EXPECT_EQ(down.cx, 100);
  EXPECT_EQ(down.dx, 900);
  lift();  // the mouse button let go: the finger stays
  EXPECT_EQ(raw().bx, 8);
  pc_.advance_time_to(500'000'000);
  EXPECT_EQ(raw().bx, 0);
}

TEST_F(RealPanelDriver, MountingItemsApplyToTheRecording) {
  test_support::EvemuRecording rec{test_support::EvemuDevice{}};
  rec.touch(0.0, 100, 900, 0.3);
  start_with(rec, "mirror-x");
  const pc::Regs down = raw();
  EXPECT_EQ(down.cx, 1023 - 100);
  EXPECT_EQ(down.dx, 900);
}

// A mouse over the glass puts the pointer where it points, not where the
// panel's calibration would take a touch there.
TEST_F(RealPanelDriver, AMouseMotionStillMovesThePointer) {
  test_support::EvemuRecording rec{test_support::EvemuDevice{}};
  rec.touch(5.0, 100, 900, 0.3);
  start_with(rec);
  set_mode(0x03);
  int33(0);
  pc_.pointer_input()->hover(0.25, 0.5);
  const Status s = status();
  EXPECT_EQ(s.x, 160);
  EXPECT_EQ(s.y, 100);
  EXPECT_EQ(s.buttons, 0);
}

}  // namespace
}  // namespace host::touch::testing
