#include "host/ui/window_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pc/bios/video_modes.h"

namespace host {
namespace {

struct ScaleCase {
  const char* name;
  int frame_w, frame_h, window_w, window_h;
  int x_factor, y_factor;
  bool integer;
  int width, height;
};

// Whole factors where the window has room at the mode's aspect (4:3 for the
// 400- and 200-line modes), the largest 4:3 picture where it has not, and a
// 1x1 window still a picture.
const ScaleCase kScales[] = {
    {"text at 3x4", 720, 400, 2400, 1800, 3, 4, true, 2160, 1600},
    {"text at 2x3", 720, 400, 1600, 1200, 2, 3, true, 1440, 1200},
    {"text too small for whole factors", 720, 400, 1000, 1000, 1, 1, false, 1000, 750},
    {"640x480 at 2x", 640, 480, 1400, 1000, 2, 2, true, 1280, 960},
    {"1280x1024 at 1x", 1280, 1024, 1400, 1100, 1, 1, true, 1280, 1024},
    {"1280x1024 in a smaller window", 1280, 1024, 640, 512, 1, 1, false, 640, 512},
    {"mode 13h at 5x6", 320, 200, 1700, 1250, 5, 6, true, 1600, 1200},
    {"a 1x1 window", 720, 400, 1, 1, 1, 1, false, 1, 1},
    {"a 0x0 window", 640, 480, 0, 0, 1, 1, false, 1, 1},
};

// The title names a mode by the number the program set it with, not by the
// byte the BIOS keeps for it.
// In a window that kept its size from another mode the picture fills it:
// whole factors only where they leave little of it empty.
TEST(WindowPicture, APictureScalesIntoAWindowOfAnotherModesSize) {
  const ScaleCase cases[] = {
      {"640x480 in the window of text at 2x", 640, 480, 1440, 800, 1, 1, false, 1067, 800},
      {"640x480 in a window of 1248x936", 640, 480, 1248, 936, 1, 1, false, 1248, 936},
      {"640x480 at 3x in the window of text at 3x4", 640, 480, 2160, 1600, 3, 3, true, 1920, 1440},
      {"1280x1024 at 1x in a window of its own", 1280, 1024, 1280, 1024, 1, 1, true, 1280, 1024},
      {"text at 2x3 in a window made for it", 720, 400, 1440, 1200, 2, 3, true, 1440, 1200},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowScale s = scale_into(c.frame_w, c.frame_h, c.window_w, c.window_h);
    EXPECT_EQ(s.integer, c.integer);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.x, (c.window_w - s.width) / 2);
    EXPECT_EQ(s.y, (c.window_h - s.height) / 2);
    if (c.integer) {
      EXPECT_EQ(s.x_factor, c.x_factor);
    }
  }
}

TEST(WindowPicture, ModeNameIsTheNumberTheProgramSetItWith) {
  const struct {
    uint16_t number;
    const char* name;
  } cases[] = {{0x0003, "03h"}, {0x0012, "12h"}, {0x0013, "13h"}, {0x0101, "101h"}, {0x0107, "107h"}, {0x011B, "11Bh"}};
  for (const auto& c : cases) {
    const VideoMode* mode = find_any_mode(c.number);
    ASSERT_NE(mode, nullptr) << c.name;
    EXPECT_EQ(mode_name(mode->bios_number), c.name);
  }
}

TEST(WindowPicture, ChoosesWholeFactorsAtTheModesAspect) {
  for (const ScaleCase& c : kScales) {
    SCOPED_TRACE(c.name);
    const WindowScale s = choose_scale(c.frame_w, c.frame_h, c.window_w, c.window_h);
    EXPECT_EQ(s.integer, c.integer);
    if (c.integer) {
      EXPECT_EQ(s.x_factor, c.x_factor);
      EXPECT_EQ(s.y_factor, c.y_factor);
    }
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    // Centred in the window.
    EXPECT_EQ(s.x, (std::max(c.window_w, 1) - s.width) / 2);
    EXPECT_EQ(s.y, (std::max(c.window_h, 1) - s.height) / 2);
  }
}

TEST(WindowPicture, BlinkCursorAndPointerOverAText) {
  TextScreen screen;
  screen.cols = 2;
  screen.rows = 1;
  screen.cells = {{'A', 0x9E}, {'B', 0x1E}};  // a blinking cell and a steady one
  for (int i = 0; i < 16; ++i) screen.colours[static_cast<size_t>(i)] = Rgb{static_cast<uint8_t>(i * 16), 0, 0};
  screen.cursor_visible = true;
  screen.cursor_col = 1;
  Frame frame{16, 16, std::vector<Rgb>(16 * 16, screen.colours[0x0E])};  // all foreground
  const Frame original = frame;

  draw_display_extras(frame, screen, std::nullopt, true, false);
  EXPECT_EQ(frame.pixels, original.pixels) << "the blink's on phase and the cursor's off phase add nothing";

  draw_display_extras(frame, screen, std::nullopt, false, false);
  EXPECT_EQ(frame.pixels[0], screen.colours[1]) << "a blinking cell in the off phase is its background";
  EXPECT_EQ(frame.pixels[8], screen.colours[0x0E]) << "a steady cell stays";

  frame = original;
  frame.pixels[8] = screen.colours[1];  // one background pixel in the second cell
  PointerInput::Shown pointer{600, 0, 640, 200};  // over the second cell
  draw_display_extras(frame, screen, pointer, true, false);
  EXPECT_EQ(frame.pixels[9], screen.colours[0x01]) << "the pointer inverts the colours: yellow to blue";
  EXPECT_EQ(frame.pixels[8], screen.colours[0x06]) << "and blue to brown";
}

// A frame whose every pixel has a colour of its own.
Frame numbered_frame(int width, int height, uint8_t seed = 0) {
  Frame frame{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    frame.pixels.push_back(Rgb{static_cast<uint8_t>(i * 37 + seed), static_cast<uint8_t>(i * 11 + 3), static_cast<uint8_t>(i)});
  return frame;
}

// The rows of a frame drawn into a window's 32-bit pixels: each frame
// pixel where a window pixel's centre falls on it (as the window test reads
// the picture back), in the window's channel layout, nothing drawn outside
// the picture or the rows asked for, the frame's last pixel too.
TEST(WindowPicture, FrameRowsDrawnIntoTheWindowsPixels) {
  const struct {
    const char* name;
    int frame_w, frame_h, window_w, window_h;
    int first_row, end_row;
  } cases[] = {
      {"1:1", 9, 6, 9, 6, 0, 6},
      {"whole factors 3x4, centred", 7, 5, 25, 22, 0, 5},
      {"a band of rows at 2x", 8, 6, 16, 12, 2, 4},
      {"stretched up", 5, 4, 12, 11, 0, 4},
      {"the last row alone, stretched", 5, 4, 12, 11, 3, 4},
  };
  const struct {
    const char* name;
    int red, green, blue;
    uint32_t opaque;
  } layouts[] = {{"XRGB", 16, 8, 0, 0}, {"ABGR", 0, 8, 16, 0xFF000000u}};
  constexpr uint32_t kUntouched = 0x5A5A5A5A;
  for (const auto& c : cases)
    for (const auto& l : layouts) {
      SCOPED_TRACE(std::string(c.name) + ", " + l.name);
      const Frame frame = numbered_frame(c.frame_w, c.frame_h);
      const WindowScale scale = scale_into(c.frame_w, c.frame_h, c.window_w, c.window_h);
      const int pitch = c.window_w + 3;  // rows padded, as a surface's may be
      std::vector<uint32_t> pixels(static_cast<size_t>(pitch * c.window_h), kUntouched);
      const WindowPixels window{pixels.data(), c.window_w, c.window_h, pitch, l.red, l.green, l.blue, l.opaque};
      const auto [first_y, end_y] = draw_picture_rows(frame, c.first_row, c.end_row, scale, window);
      const auto shown = [&](const Rgb& p) {
        return l.opaque | uint32_t{p.r} << l.red | uint32_t{p.g} << l.green | uint32_t{p.b} << l.blue;
      };
      for (int y = 0; y < c.frame_h; ++y)
        for (int x = 0; x < c.frame_w; ++x) {
          const int wx = scale.x + (2 * x + 1) * scale.width / (2 * c.frame_w);
          const int wy = scale.y + (2 * y + 1) * scale.height / (2 * c.frame_h);
          const uint32_t got = pixels[static_cast<size_t>(wy * pitch + wx)];
          if (y >= c.first_row && y < c.end_row) {
            EXPECT_EQ(got, shown(frame.pixels[static_cast<size_t>(y * c.frame_w + x)])) << x << "," << y;
            EXPECT_TRUE(wy >= first_y && wy < end_y) << "row " << wy << " drawn but not told";
          } else {
            EXPECT_EQ(got, kUntouched) << x << "," << y << " is outside the rows asked for";
          }
        }
      for (int y = 0; y < c.window_h; ++y)
        for (int x = 0; x < pitch; ++x) {
          const bool inside = x >= scale.x && x < scale.x + scale.width && y >= first_y && y < end_y;
          if (!inside) {
            EXPECT_EQ(pixels[static_cast<size_t>(y * pitch + x)], kUntouched) << x << "," << y;
          }
        }
    }
}

// The band a new picture differs from the last in: nothing when they are
// the same, from the first changed row to the last, all of it when the size
// differs.
TEST(WindowPicture, ChangedRowsAreTheBandThatDiffers) {
  const Frame before = numbered_frame(6, 8);
  const struct {
    const char* name;
    std::vector<int> changed;  // pixels changed
    int first, end;
  } cases[] = {
      {"the same", {}, 0, 0},
      {"one pixel in row 3", {3 * 6 + 2}, 3, 4},
      {"rows 1 and 6", {1 * 6, 6 * 6 + 5}, 1, 7},
      {"the first and the last pixel", {0, 47}, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame now = before;
    for (const int i : c.changed) now.pixels[static_cast<size_t>(i)].g ^= 1;
    EXPECT_EQ(changed_rows(now, before), (std::pair{c.first, c.end}));
  }
  EXPECT_EQ(changed_rows(numbered_frame(8, 6), before), (std::pair{0, 6})) << "another size";
}

}  // namespace
}  // namespace host
