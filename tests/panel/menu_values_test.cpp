// The value texts beside the main menu's setting entries.
#include "menu_screen/menu_values.h"

#include <gtest/gtest.h>

#include "tests/device/emulated_pc_fixture.h"

namespace {

class MenuValuesTest : public core_test::EmulatedPcTest {
 protected:
  // Every test starts from a fresh copy of the menu layout, whose values SET_MENU_O then fills in.
  MenuValuesTest() { state.A_MENU = panel::kMenuLayout; }
  // Entries count from 1 and the array from 0, so entry 5 is read from A_MENU[4].
  std::string value_of(int entry) {
    panel::Context c{pc, state};
    SET_MENU_O(c, entry);
    return std::string(state.A_MENU[static_cast<size_t>(entry - 1)].value.view());
  }
  panel::State state;
};

// The stored settings count from 1: acceleration 1 is the first profile.
TEST_F(MenuValuesTest, EachSettingShowsTheNameOfItsValue) {
  state.P_SERIALPO = 9;  // whatever the byte, the port is detected
  state.P_VIRTUALB = 4;
  state.P_FEEDBACK = 2;
  state.P_CURSORSU = 3;
  state.P_ACCELERA = 1;
  EXPECT_EQ(value_of(1), "Auto Detected");
  EXPECT_EQ(value_of(2), "Drag drop mode");
  EXPECT_EQ(value_of(3), "Touch on only");
  EXPECT_EQ(value_of(4), "Undisplay mode");
  EXPECT_EQ(value_of(6), "Profile #1 ( Slow )");
}

TEST_F(MenuValuesTest, SpeedsShowAsPercentages) {
  struct Case {
    int horizontal, vertical;
    const char* text;
  };
  // A speed step is worth 5 percent: 9 gives 45, and 20 gives 100.
  for (const Case& c : {Case{9, 20, "Horizontal 45%, Vertical 100%"}, Case{1, 1, "Horizontal 5%, Vertical 5%"},
                        Case{10, 20, "Horizontal 50%, Vertical 100%"}}) {
    state.P_MOUSEHSP = static_cast<int16_t>(c.horizontal);
    state.P_MOUSEVSP = static_cast<int16_t>(c.vertical);
    EXPECT_EQ(value_of(5), c.text);
  }
}

// Both sides of a list are tried: 0 lies below the first name, 4 just past a list of three. 255
// must show as 255, not as -1.
TEST_F(MenuValuesTest, ValuesOutsideTheirListShowWhatTheByteHolds) {
  state.P_VIRTUALB = 0;
  state.P_FEEDBACK = 9;
  state.P_CURSORSU = 4;  // the list has three names
  state.P_ACCELERA = 255;
  EXPECT_EQ(value_of(2), "Unknown value 0");
  EXPECT_EQ(value_of(3), "Unknown value 9");
  EXPECT_EQ(value_of(4), "Unknown value 4");
  EXPECT_EQ(value_of(6), "Unknown value 255");
}

TEST_F(MenuValuesTest, ButtonsKeepTheirEmptyValue) {
  // These entries have no setting, so SET_MENU_O must leave their value empty.
  for (int entry : {7, 8, 9}) EXPECT_EQ(value_of(entry), "") << entry;
}

}  // namespace
