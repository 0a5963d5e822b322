// The pixel screen's numbers and drawings: the layout of each resolution,
// where the targets stand, which row a mode is calibrated in, and what an
// erased target leaves of the screen frame.
#include <gtest/gtest.h>

#include <string>

#include "calibration/pixel_layout.h"
#include "calibration/pixel_screen.h"
#include "calibration/replacement.h"
#include "calibration/video_texts.h"
#include "graphics/boxes.h"
#include "graphics/palette.h"
#include "graphics/video_mode.h"
#include "panel/calibration_page.h"
#include "tests/device/emulated_pc_fixture.h"

namespace {

using calibration::PixelFont;
using calibration::PixelLayout;

struct LayoutCase {
  int row;  // the row shown
  PixelFont heading_font;
  int heading_y, heading_x;  // "CALIBRATION", 1 pixel after each character
  int help_y, help_x, help_bottom;
  int message_y1, message_y2, message_y3, message_bottom;
  int message_width;
};

class PixelLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PixelLayouts, PlaceTheTextsOfTheResolution) {
  const LayoutCase& t = GetParam();
  const panel::VideoMode& v = calibration::video_row(t.row);
  const PixelLayout l = calibration::pixel_layout(v.width, v.height);
  EXPECT_EQ(l.heading_font, t.heading_font);
  EXPECT_EQ(l.heading_y, t.heading_y);
  EXPECT_EQ(calibration::centred_x(v.width, 11, l.heading_width), t.heading_x);
  EXPECT_EQ(l.help_y, t.help_y);
  EXPECT_EQ(calibration::centred_x(v.width, 32, l.help_width), t.help_x);
  EXPECT_EQ(l.help_bottom, t.help_bottom);
  EXPECT_EQ(l.message_y1, t.message_y1);
  EXPECT_EQ(l.message_y2, t.message_y2);
  EXPECT_EQ(l.message_y3, t.message_y3);
  EXPECT_EQ(l.message_bottom, t.message_bottom);
  EXPECT_EQ(l.message_width, t.message_width);
  EXPECT_EQ(l.short_prompts, v.width == 320);
}

INSTANTIATE_TEST_SUITE_P(
    ShownModes, PixelLayouts,
    ::testing::Values(LayoutCase{15, PixelFont::k15, 32, 110, 152, 32, 168, 98, 114, 130, 146, 8},
                      LayoutCase{16, PixelFont::k24, 100, 248, 320, 192, 336, 200, 216, 232, 248, 8},
                      LayoutCase{17, PixelFont::k24, 100, 248, 400, 192, 416, 200, 216, 232, 248, 8},
                      LayoutCase{19, PixelFont::k48, 100, 262, 476, 208, 500, 260, 290, 320, 350, 12},
                      LayoutCase{21, PixelFont::k48, 160, 374, 644, 320, 668, 320, 350, 380, 410, 12},
                      LayoutCase{23, PixelFont::k48, 200, 502, 900, 448, 924, 360, 390, 420, 450, 12}),
    [](const ::testing::TestParamInfo<LayoutCase>& case_info) { return "row" + std::to_string(case_info.param.row); });

TEST(PixelTargets, StandOneBoxInFromTheEdgesOf640x480) {
  const int expected[8][2] = {{0, 0},     {0, 623},   {447, 623}, {447, 0},
                              {0, 311},   {223, 623}, {447, 311}, {223, 0}};
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const calibration::PixelPoint p = calibration::target_box(640, 480, n);
    EXPECT_EQ(p.y, expected[n - 1][0]);
    EXPECT_EQ(p.x, expected[n - 1][1]);
  }
}

// Every VESA graphics row that is not a 256-colour one is shown in the
// 256-colour row of its size; a size without one has none.
TEST(PixelReplacement, EachSizeHasItsTwoHundredFiftySixColourRow) {
  struct Case {
    int first, last, replacement;
  };
  const Case cases[] = {{18, 18, 19}, {20, 20, 21}, {22, 22, 23}, {29, 31, 15},
                        {32, 34, 17}, {35, 37, 19}, {38, 40, 21}, {41, 43, 23}};
  for (const Case& c : cases)
    for (int row = c.first; row <= c.last; ++row) {
      SCOPED_TRACE(row);
      const panel::VideoMode& v = calibration::video_row(row);
      EXPECT_EQ(calibration::replacement_row(v.width, v.height), c.replacement);
      EXPECT_EQ(calibration::video_row(c.replacement).colours, "256");
    }
  EXPECT_EQ(calibration::replacement_row(640, 400), 0);
  EXPECT_EQ(calibration::replacement_row(720, 400), 0);
}

// An erased target leaves white only where its box lies on the screen
// frame; the rest of the box and the cross are the background again.
class ErasedTarget : public core_test::EmulatedPcTest {
 protected:
  // The colour register a pixel of the frame shows, of the four in use.
  static uint8_t pixel(const host::Frame& f, int y, int x) {
    const host::Rgb c = f.pixels[static_cast<std::size_t>(y * f.width + x)];
    if (c == host::Rgb{255, 255, 255}) return 15;
    if (c == host::Rgb{255, 0, 0}) return 12;
    if (c == host::Rgb{0, 161, 161}) return 3;
    return 255;
  }
};

TEST_F(ErasedTarget, KeepsOnlyTheSidesOnTheFrameWhite) {
  panel::State state;
  panel::Context panel_context{pc, state};
  calibration::Context c = panel::screens_context(panel_context);
  ASSERT_EQ(SET_VIDEO(c.graphics(), 0x101), 0);
  const uint8_t colours[16 * 3] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 63, 0, 0, 0, 0, 0, 0, 0, 0, 63, 63, 63};
  graphics::SET_PIXEL(pc, colours, 0, 16);
  calibration::PixelRun run(c);
  run.W = 640, run.H = 480;
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("target " + std::to_string(n));
    BOX_256(c.graphics(), 0, 0, 479, 639, 15);
    BOX_256(c.graphics(), 1, 1, 478, 638, 3, 3);
    const calibration::PixelPoint p = calibration::target_box(640, 480, n);
    CROSS256ON(run, p.y, p.x);
    EXPECT_EQ(pixel(pc.frame(), p.y + 16, p.x + 8), 12) << "the cross";
    CROSS256OF(run, p.y, p.x, n);
    const host::Frame f = pc.frame();
    for (int y = p.y; y <= p.y + 32; ++y)
      for (int x = p.x; x <= p.x + 16; ++x) {
        const bool on_frame = y == 0 || y == 479 || x == 0 || x == 639;
        ASSERT_EQ(pixel(f, y, x), on_frame ? 15 : 3) << "pixel " << x << ", " << y;
      }
  }
}

}  // namespace
