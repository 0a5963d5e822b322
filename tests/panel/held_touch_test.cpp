// A finger already down when a page opens clicks nothing under it; the
// first touch inside the page does. Over the simulated driver, so the
// touch goes through its virtual button as a user's would.
#include <gmock/gmock.h>

#include "host/pc/machine/speaker.h"
#include "tests/device/simulated_driver_fixture.h"
#include "tests/panel/panel_fixture.h"
#include "tests/panel/panel_session.h"
#include "tests/panel/scripted_panel_fixture.h"

namespace {

using namespace panel_test;

class HeldTouchTest : public core_test::SimulatedDriverTest {
 protected:
  HeldTouchTest() {
    std::vector<uint8_t> file = first_bytes(default_block());
    test_support::write_file(drive_c / "QMPS2.INI", std::vector<unsigned char>(file.begin(), file.end()));
    start();
  }
  SessionStep finger(int row, int column) {
    return act("touch " + std::to_string(row) + "," + std::to_string(column),
               [this, row, column](host::EmulatedPc&) { touch_cell(row, column); });
  }
  SessionStep lift_finger() {
    return act("lift", [this](host::EmulatedPc&) { lift(); });
  }
  uint8_t driver_byte(size_t i) const { return driver->block()[i]; }
};

struct HeldCase {
  const char* name;
  int row, column;  // under the finger when Enter opens the Virtual Button page
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldAcrossOpening : public HeldTouchTest, public testing::WithParamInterface<HeldCase> {};

TEST_P(HeldAcrossOpening, TheLiftClicksNothing) {
  const HeldCase& c = GetParam();
  const auto first_marked = [](const host::TextScreen& s) {
    EXPECT_EQ(s.at(8, 29).ch, 4) << s.row_text(8);
    EXPECT_EQ(s.at(10, 29).ch, ' ') << s.row_text(10);
  };
  EXPECT_EQ(run_session(pc, {main_menu(), key("Down"), menu_on(7, 10), finger(c.row, c.column), key("Enter"),
                             when_at(8, 31, " Stream mode ", first_marked), lift_finger(),
                             // Still open, still the first option.
                             when_at(8, 31, " Stream mode ", first_marked),
                             // A touch made inside the page does choose.
                             finger(10, 33), lift_finger(),
                             when("Lift off mode marked", [](const host::TextScreen& s) { return s.at(10, 29).ch == 4; }),
                             key("Esc"), menu_on(7, 10), key("Esc")}),
            0);
  EXPECT_EQ(driver_byte(2), 1);
  EXPECT_EQ(file_bytes(drive_c / "QMPS2.INI")[2], 1);
}

INSTANTIATE_TEST_SUITE_P(Places, HeldAcrossOpening,
                         testing::Values(HeldCase{"OverAnOption", 10, 33}, HeldCase{"OverOk", 18, 40},
                                         HeldCase{"OverApply", 18, 51}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// A touch on "Serial Port" beeps once and waits for the lift; the
// current entry stays "Save & Exit".
TEST_F(HeldTouchTest, ATouchOnSerialPortBeepsAndChangesNothing) {
  EXPECT_EQ(run_session(pc, {main_menu(), finger(5, 15),
                             act("while held", [&](host::EmulatedPc&) { EXPECT_EQ(key_beeps(pc), 1); }), lift_finger(),
                             main_menu([](const host::TextScreen& s) { EXPECT_EQ(s.at(5, 10).attr, attr(9, 6)); }),
                             key("Enter")}),
            0);
  EXPECT_EQ(key_beeps(pc), 1);
}

}  // namespace
