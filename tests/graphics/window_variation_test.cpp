// The banked window as cards differ: granularity, window B alone, a read
// window apart from the write window, no window function. The same picture
// drawn through each must come out, on the display and in video memory,
// as it does through the plain window (64 KB, window A, window function).
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/pc/frame.h"
#include "tests/graphics/window_picture.h"

namespace {

using graphics_test::GraphicsTest;

struct Variation {
  const char* name;
  uint16_t granularity_kb;
  host::VesaWindows windows;
  bool window_function;
  std::set<uint8_t> windows_moved;  // BL of every move the drawing makes
};

const Variation kVariations[] = {
    {"4 KB", 4, host::VesaWindows::A, true, {0}},
    {"1 KB", 1, host::VesaWindows::A, true, {0}},
    {"16 KB", 16, host::VesaWindows::A, true, {0}},
    {"window B only", 64, host::VesaWindows::B, true, {1}},
    {"window B only, 4 KB", 4, host::VesaWindows::B, true, {1}},
    {"read A, write B", 64, host::VesaWindows::ReadAWriteB, true, {0, 1}},
    {"read A, write B, 4 KB", 4, host::VesaWindows::ReadAWriteB, true, {0, 1}},
    {"WinFuncPtr 0:0", 64, host::VesaWindows::A, false, {0}},
    {"WinFuncPtr 0:0, 4 KB", 4, host::VesaWindows::A, false, {0}},
    {"WinFuncPtr 0:0, read A, write B, 2 KB", 2, host::VesaWindows::ReadAWriteB, false, {0, 1}},
};

class WindowVariationTest : public GraphicsTest {
 protected:
  struct Drawn {
    host::Frame frame;
    std::vector<uint8_t> memory;  // the mode's pixels in video memory
  };

  Drawn draw(uint16_t mode, const host::VesaOptions& vesa) {
    start_in(mode, vesa);
    const int font15 = graphics_test::open_font(*machine, graphics::kFont15);
    const int font24 = graphics_test::open_font(*machine, graphics::kFont24);
    // Palette and memory start the same in every run; the picture alone differs.
    graphics_test::draw_picture(c(), font15, font24);
    Drawn d{pc().frame(), {}};
    const uint32_t bytes = static_cast<uint32_t>(state.video.width) * state.video.height;
    for (uint32_t at = 0; at < bytes; ++at) d.memory.push_back(video_byte(at));
    return d;
  }
};

TEST_F(WindowVariationTest, EveryWindowArrangementDrawsThePictureOfThePlainWindow) {
  if (!graphics_test::put_font_files(drive_c.path())) GTEST_SKIP() << "this build made no glyph files";
  for (const uint16_t mode : std::initializer_list<uint16_t>{0x101, 0x107}) {
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << mode);
    const Drawn plain = draw(mode, host::VesaOptions{});
    ASSERT_GT(std::count_if(plain.memory.begin(), plain.memory.end(), [](uint8_t b) { return b != 0; }), 100000);
    for (const Variation& v : kVariations) {
      SCOPED_TRACE(v.name);
      host::VesaOptions vesa;
      vesa.granularity_kb = v.granularity_kb;
      vesa.windows = v.windows;
      vesa.window_function = v.window_function;
      const Drawn drawn = draw(mode, vesa);

      // It went the variation's way: through its windows, its function or the BIOS call.
      ASSERT_FALSE(m().window_moves.empty());
      std::set<uint8_t> moved;
      bool every_call_right = true;
      for (const auto& move : m().window_moves) {
        moved.insert(move.window);
        every_call_right = every_call_right && move.far_called == v.window_function;
      }
      EXPECT_EQ(moved, v.windows_moved);
      EXPECT_TRUE(every_call_right);

      ASSERT_EQ(drawn.memory.size(), plain.memory.size());
      size_t differing = 0, first = drawn.memory.size();
      for (size_t i = 0; i < drawn.memory.size(); ++i)
        if (drawn.memory[i] != plain.memory[i]) {
          ++differing;
          first = std::min(first, i);
        }
      EXPECT_EQ(differing, 0u) << "first at byte " << first << " (y " << first / state.video.width << ", x "
                               << first % state.video.width << ")";
      EXPECT_TRUE(drawn.frame.pixels == plain.frame.pixels) << "the display shows another picture";
    }
  }
}

}  // namespace
