// The command tail PADCALIB.EXE takes from PADCONF.EXE: the far address of
// the hand-over record, and nothing else; the screens and depths it
// accepts; and the screens' variables through the record and back.
#include "dos/calibration_handoff.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "dos/screens_data.h"
#include "state/state.h"

namespace {

// An empty address means that the tail must be refused.
struct TailCase {
  std::string_view tail;
  std::optional<pc::FarPtr> address;
};

// An address is exactly four hex digits, a colon and four more, in either case, with blanks, a tab
// or a carriage return allowed around it. A digit too few or too many, another separator or a
// second address refuses the whole tail.
TEST(CalibrationHandoffTail, ReadsOnlyAFarAddressInHex) {
  const TailCase cases[] = {
      {" 1A2B:003C", pc::FarPtr{0x1A2B, 0x003C}},
      {"1a2b:003c\r", pc::FarPtr{0x1A2B, 0x003C}},
      {"\t FFFF:0000  ", pc::FarPtr{0xFFFF, 0x0000}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1A2B003C", std::nullopt},
      {"1A2B:3C", std::nullopt},
      {"1A2B:003C0", std::nullopt},
      {"01A2B:003C", std::nullopt},
      {"1A2B;003C", std::nullopt},
      {"1G2B:003C", std::nullopt},
      {"1A2B:003C 0000:0000", std::nullopt},
      {"/? ", std::nullopt},
  };
  for (const TailCase& c : cases) {
    SCOPED_TRACE(std::string(c.tail));
    const std::optional<pc::FarPtr> got = dos::read_far_address(c.tail);
    // Asserted, not just expected, so that the address below is dereferenced only when the case
    // has one.
    ASSERT_EQ(got.has_value(), c.address.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.address);
    }
  }
}

TEST(CalibrationHandoffDepth, TheFiveOfTheVesaRows) {
  // The match is on the exact text: "016" is known but "16" is not, and a small k or a trailing
  // blank is refused.
  for (std::string_view d : {"016", "256", "32K", "64K", "16M"}) EXPECT_TRUE(dos::known_depth(d)) << d;
  for (std::string_view d : {"", "16", "4", "2", "32k", "256 ", "16MB"}) EXPECT_FALSE(dos::known_depth(d)) << d;
}

TEST(CalibrationHandoffScreen, ACellScreenOrThePixelScreenAtADepth) {
  using dos::Screen;
  struct ScreenCase {
    Screen screen;
    std::string_view depth;
    bool known;
  };
  // The last two rows use numbers outside the three screens. Each has a depth that a real screen
  // would be accepted with, "256" as for the pixel screen and "" as for a cell screen, so the
  // refusal can come only from the screen value.
  const ScreenCase cases[] = {
      {Screen::kStandardVga, "", true},    {Screen::kVesaText, "", true},     {Screen::kPixel, "256", true},
      {Screen::kPixel, "016", true},       {Screen::kPixel, "", false},       {Screen::kPixel, "16", false},
      {static_cast<Screen>(0), "256", false}, {static_cast<Screen>(4), "", false},
  };
  for (const ScreenCase& c : cases)
    EXPECT_EQ(dos::known_screen(c.screen, c.depth), c.known) << static_cast<int>(c.screen) << " " << c.depth;
}

// What PADCONF puts into the record is what a context built on it in
// PADCALIB shows the screens (the menu labels from the fixed layout, the
// values handed over), and what the screens change there comes back into
// PADCONF's variables; what they only read stays as PADCONF has it.
TEST(CalibrationHandoffScreens, ThroughTheRecordAndBack) {
  struct NoPc final : pc::Machine {
    void intr(uint8_t, pc::Regs&) override {}
    uint8_t in8(uint16_t) override { return 0; }
    void out8(uint16_t, uint8_t) override {}
    uint8_t peek8(pc::FarPtr) override { return 0; }
    void poke8(pc::FarPtr, uint8_t) override {}
    void read(pc::FarPtr, std::span<uint8_t>) override {}
    void write(pc::FarPtr, std::span<const uint8_t>) override {}
    pc::FarPtr scratch(uint16_t) override { return {}; }
    void far_call(pc::FarPtr, pc::Regs&) override {}
    void spin(uint32_t) override {}
  } m;
  static panel::State state;
  state.A_MENU = panel::kMenuLayout;
  state.A_MENU[2].value.assign("Touch on only");
  state.P_SYSTEM.assign("ACME - the title");
  state.P_DAC16_ID[16] = 0x3F;
  state.P_CALIBRAT = 17, state.P_PANELDIR = 3, state.P_CALIBMOD = 1;
  state.A_CALIBRAT[16] = {1, 2, 3, 4, 5, 6};
  state.pointer.P_PAD_KK = 2;
  state.graphics.video.mode = 0x101;
  const panel::MainScreenView shown = panel::main_screen_view(state);
  calibration::Context padconf{m,        state.graphics, state.P_CALIBRAT, state.P_PANELDIR, state.P_CALIBMOD,
                               state.A_CALIBRAT, state.pointer, shown, state.saved};

  static dos::CalibrationHandoff record;
  dos::put_screens_data(record.screens, padconf);
  static panel::MenuTable menu;
  static panel::ScreenSave window;
  calibration::Context c = dos::screens_context(m, record.screens, menu, window);
  EXPECT_EQ(c.P_CALIBRAT, 17);
  EXPECT_EQ(c.P_PANELDIR, 3);
  EXPECT_EQ(c.P_CALIBMOD, 1);
  EXPECT_EQ(c.A_CALIBRAT[16], (panel::CalibrationRecord{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(c.pointer.P_PAD_KK, 2);
  EXPECT_EQ(c.graphics_state.video.mode, 0x101);
  EXPECT_EQ(c.main_screen.title.view(), "ACME - the title");
  EXPECT_EQ(c.main_screen.palette_ids[16], 0x3F);
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(c.main_screen.menu[i].label, panel::kMenuLayout[i].label) << i;
    EXPECT_EQ(c.main_screen.menu[i].value.view(), state.A_MENU[i].value.view()) << i;
  }

  // A replaced row's run: the row it was shown in, a new record, a direction,
  // the pointer polled, a mode set.
  c.P_CALIBRAT = 33;
  c.P_PANELDIR = 6;
  c.A_CALIBRAT[16] = {9, 9, 9, 9, 9, 9};
  c.pointer.P_PAD_BB = 1;
  c.graphics_state.video.mode = 0x103;
  c.P_CALIBMOD = 0;
  dos::take_screens_data(padconf, record.screens);
  EXPECT_EQ(state.P_CALIBRAT, 33);
  EXPECT_EQ(state.P_PANELDIR, 6);
  EXPECT_EQ(state.A_CALIBRAT[16], (panel::CalibrationRecord{9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(state.pointer.P_PAD_BB, 1);
  EXPECT_EQ(state.graphics.video.mode, 0x103);
  EXPECT_EQ(state.P_CALIBMOD, 1);
}

}  // namespace
