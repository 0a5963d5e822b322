// The banked window: every pixel of a line goes through the bank that holds
// it, over the window the mode says, through the window function or the
// BIOS call that stands in for it.
#include "graphics/banked_window.h"

#include <gmock/gmock.h>

#include "graphics/lines.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using graphics_test::GraphicsTest;
using Move = graphics_test::LoggingMachine::WindowMove;
using ::testing::ElementsAre;

class BankedWindowTest : public GraphicsTest {};

// Row 6, x 255 is 6 * 640 + 255 = 4095, the last byte of a 4 KB bank, so the two-pixel line has to
// end in bank 1. The untouched bytes on both sides show that neither pixel landed twice or in the
// wrong bank.
TEST_F(BankedWindowTest, PixelsOnEitherSideOfABankBoundaryGoThroughTheirOwnBanks) {
  struct Case {
    uint16_t granularity_kb;
    int y, x;         // the last byte of bank 0; the next pixel is the first of bank 1
    uint32_t linear;
  };
  const Case cases[] = {{4, 6, 255, 4095}, {64, 102, 255, 65535}, {1, 1, 383, 1023}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.granularity_kb);
    start_in(0x101, granularity(k.granularity_kb));
    LINE_256(c(), k.y, k.x, k.y, k.x + 1, 0x3C, 3);
    EXPECT_EQ(video_byte(k.linear - 1), 0);
    EXPECT_EQ(video_byte(k.linear), 0x3C);
    EXPECT_EQ(video_byte(k.linear + 1), 0x3C);
    EXPECT_EQ(video_byte(k.linear + 2), 0);
    // One move for each pixel, in drawing order: window 0 to bank 0, then to bank 1. The last
    // field is true when the window function made the move and false when the BIOS did.
    EXPECT_THAT(m().window_moves, ElementsAre(Move{0, 0, true}, Move{0, 1, true}));
    EXPECT_EQ(state.video.current_bank, 1);
  }
}

// The bank is the pixel's linear offset divided by the granularity, not by a fixed 64 KB: the last
// pixel of mode 101h is in bank 74 at 4 KB but in bank 4 at 64 KB.
TEST_F(BankedWindowTest, BankOfAPixelFollowsTheGranularity) {
  struct Case {
    uint16_t mode, granularity_kb;
    int y, x;
    uint16_t bank;
  };
  const Case cases[] = {
      {0x101, 4, 479, 639, 74},   // 307199 / 4096
      {0x101, 64, 479, 639, 4},   // 307199 / 65536
      {0x107, 64, 1023, 1279, 19},
      {0x107, 16, 512, 0, 40},    // 655360 / 16384
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.mode << " " << std::dec << k.granularity_kb << " KB");
    start_in(k.mode, granularity(k.granularity_kb));
    LINE_256(c(), k.y, k.x, k.y, k.x, 0x81, 3);
    EXPECT_EQ(pixel(k.y, k.x), 0x81);
    EXPECT_THAT(m().window_moves, ElementsAre(Move{0, k.bank, true}));
  }
}

TEST_F(BankedWindowTest, AWindowAlreadyAtTheBankIsNotMovedAgainUntilAModeSet) {
  start_in(0x101, granularity(4));
  LINE_256(c(), 10, 10, 10, 13, 1, 3);
  LINE_256(c(), 10, 10, 12, 12, 1, 3);  // rows 7-12 lie in bank 1: the window is there
  EXPECT_THAT(m().window_moves, ElementsAre(Move{0, 1, true}));
  LINE_256(c(), 0, 0, 0, 1, 2, 3);
  LINE_256(c(), 10, 10, 10, 10, 3, 3);
  EXPECT_THAT(m().window_moves, ElementsAre(Move{0, 1, true}, Move{0, 0, true}, Move{0, 1, true}));
  m().forget();
  // A mode set puts the window back: the first pixel positions it again.
  ASSERT_EQ(SET_VIDEO(c(), 0x101), 0);
  m().forget();
  LINE_256(c(), 10, 10, 10, 11, 4, 3);
  EXPECT_THAT(m().window_moves, ElementsAre(Move{0, 1, true}));
  EXPECT_EQ(pixel(10, 11), 4);
}

// A move the card does not report done says nothing of where the window
// is: the next pixel moves it again, as every pixel would without the
// record of the bank, and lands where that drawing would have put it.
TEST_F(BankedWindowTest, AMoveNotReportedDoneIsMadeAgainForTheNextPixel) {
  host::VesaOptions vesa = granularity(4);
  vesa.window_function = false;  // moves through INT 10h, where the log can change the status
  start_in(0x101, vesa);
  int refusals = 1;
  m().after = [&refusals](uint8_t vector, const pc::Regs& in, pc::Regs& out) {
    if (vector == 0x10 && in.ax == 0x4F05 && refusals > 0) {
      --refusals;
      out.ax = 0x014F;  // the window moved all the same
    }
  };
  LINE_256(c(), 10, 10, 10, 12, 0x21, 3);
  EXPECT_THAT(m().window_moves, ElementsAre(Move{0, 1, false}, Move{0, 1, false}));
  EXPECT_EQ(state.video.current_bank, 1);
  for (int x = 10; x <= 12; ++x) EXPECT_EQ(pixel(10, x), 0x21);

  // A card that refuses every move: each pixel asks again, and all of them
  // land in the bank the window stayed at, as without the record.
  host::VesaOptions refusing = granularity(4);
  refusing.window_fault = host::WindowFault::Refuses;
  start_in(0x101, refusing);
  LINE_256(c(), 10, 10, 10, 12, 0x22, 3);
  EXPECT_EQ(m().window_moves.size(), 3u);
  EXPECT_EQ(state.video.current_bank, graphics::kBankUnknown);
  for (uint32_t at = 10 * 640 + 10 - 4096; at <= 10 * 640 + 12 - 4096; ++at) EXPECT_EQ(video_byte(at), 0x22);
  EXPECT_EQ(pixel(10, 10), 0);
}

TEST_F(BankedWindowTest, SeparateReadAndWriteWindowsAreBothPositioned) {
  host::VesaOptions vesa = granularity(4);
  vesa.windows = host::VesaWindows::ReadAWriteB;
  start_in(0x101, vesa);
  EXPECT_EQ(state.video.read_window, graphics::kWindowA);
  EXPECT_EQ(state.video.write_window, graphics::kWindowB);
  paint(6, 256, 0x0F);
  m().forget();
  // Offset 6 * 640 + 256 = 4096 is bank 1 in both windows. The write window is moved first, then
  // the read window, and 0Fh XOR 3Ch gives 33h.
  LINE_256(c(), 6, 256, 6, 256, 0x3C, 0);  // XOR reads through A and writes through B
  EXPECT_EQ(pixel(6, 256), 0x33);
  EXPECT_THAT(m().window_moves, ElementsAre(Move{1, 1, true}, Move{0, 1, true}));
}

TEST_F(BankedWindowTest, WindowBAloneCarriesReadsAndWrites) {
  host::VesaOptions vesa = granularity(4);
  vesa.windows = host::VesaWindows::B;
  start_in(0x101, vesa);
  paint(100, 5, 0xF0);
  m().forget();
  // AND with FFh keeps F0h only if the old pixel was read back through window B. One window serves
  // both directions, so a single move is enough.
  LINE_256(c(), 100, 5, 100, 5, 0xFF, 2);
  EXPECT_EQ(pixel(100, 5), 0xF0);
  EXPECT_THAT(m().window_moves, ElementsAre(Move{1, 15, true}));  // 64005 / 4096
}

TEST_F(BankedWindowTest, ModeWithoutAWindowFunctionMovesTheWindowThroughTheBios) {
  host::VesaOptions vesa = granularity(4);
  vesa.window_function = false;
  start_in(0x101, vesa);
  EXPECT_TRUE(state.video.window_function.is_null());
  LINE_256(c(), 6, 255, 6, 256, 0x11, 3);
  // The same two banks as with a window function, but both moves are logged as BIOS calls.
  EXPECT_THAT(m().window_moves, ElementsAre(Move{0, 0, false}, Move{0, 1, false}));
  EXPECT_EQ(pixel(6, 255), 0x11);
  EXPECT_EQ(pixel(6, 256), 0x11);
}

}  // namespace
