// KEYFEED's pixel reader over the emulated PC, whose display shows what its
// video memory holds: the colour read for a pixel must be the one the
// screen shows there, in every layout of the windows, and the window the
// reader moves must be back where the program left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "dos/screen_pixel.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/video/display_frame.h"

namespace {

using host::VesaWindows;

constexpr pc::FarPtr kModeInfo{0x9000, 0};
constexpr pc::FarPtr kWindow{0xA000, 0};

uint16_t call(host::EmulatedPc& pc, uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.dx = dx;
  pc.intr(0x10, r);
  return ax == 0x4F05 && (bx & 0x0100) ? r.dx : r.ax;
}

struct PixelCase {
  const char* name;
  uint16_t mode;  // below 100h: set by AH=00h
  int width, height, bytes_per_pixel;
  VesaWindows windows;
  uint16_t granularity_kb;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class ScreenPixel : public ::testing::TestWithParam<PixelCase> {
 protected:
  ScreenPixel() : pc_(config()) {}
  host::PcConfig config() const {
    host::PcConfig c{std::filesystem::temp_directory_path()};
    c.vesa_options.windows = GetParam().windows;
    c.vesa_options.granularity_kb = GetParam().granularity_kb;
    return c;
  }
  uint8_t write_window() const { return GetParam().windows == VesaWindows::A ? 0 : 1; }
  uint8_t read_window() const { return GetParam().windows == VesaWindows::B ? 1 : 0; }

  // The screen's memory in bytes that change from one to the next,
  // written through the window the card writes with.
  void fill() {
    const PixelCase& c = GetParam();
    const uint32_t bytes = static_cast<uint32_t>(c.width) * static_cast<uint32_t>(c.height) * static_cast<uint32_t>(c.bytes_per_pixel);
    const uint32_t granularity = c.granularity_kb * 1024u;
    for (uint32_t start = 0; start < bytes; start += 0x10000) {
      if (c.mode >= 0x100) {
        ASSERT_EQ(call(pc_, 0x4F05, write_window(), static_cast<uint16_t>(start / granularity)), 0x4F);
      }
      std::vector<uint8_t> chunk(std::min<uint32_t>(0x10000, bytes - start));
      for (uint32_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<uint8_t>((start + i) * 7 + (start + i) / 251);
      pc_.write(kWindow, chunk);
    }
  }

  host::EmulatedPc pc_;
};

TEST_P(ScreenPixel, ReadsTheColourTheScreenShows) {
  const PixelCase& c = GetParam();
  if (c.mode < 0x100) {
    call(pc_, c.mode);
  } else {
    ASSERT_EQ(call(pc_, 0x4F02, c.mode), 0x4F);
  }
  fill();
  const host::Frame frame = host::display_frame(pc_.vga());
  ASSERT_EQ(frame.width, c.width);
  ASSERT_EQ(frame.height, c.height);
  // The program's window somewhere else than any pixel read here needs.
  if (c.mode >= 0x100) call(pc_, 0x4F05, read_window(), 1);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {c.width - 1, c.height - 1}, {c.width / 2, c.height / 2}, {123, c.height - 7}, {c.width - 3, 0}}) {
    const std::optional<dos::PixelColour> got =
        dos::screen_pixel(pc_, static_cast<uint16_t>(x), static_cast<uint16_t>(y), kModeInfo);
    ASSERT_TRUE(got) << x << ", " << y;
    const host::Rgb shown = frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)];
    EXPECT_EQ((std::vector<int>{got->r, got->g, got->b}), (std::vector<int>{shown.r, shown.g, shown.b})) << x << ", " << y;
    if (c.mode >= 0x100) {
      EXPECT_EQ(call(pc_, 0x4F05, static_cast<uint16_t>(0x0100 | read_window())), 1) << "window put back";
    }
  }
  EXPECT_FALSE(dos::screen_pixel(pc_, static_cast<uint16_t>(c.width), 0, kModeInfo)) << "beside the screen";
  EXPECT_FALSE(dos::screen_pixel(pc_, 0, static_cast<uint16_t>(c.height), kModeInfo)) << "below the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScreenPixel,
    ::testing::Values(PixelCase{"mode_13h", 0x13, 320, 200, 1, VesaWindows::A, 64},
                      PixelCase{"vesa_101h", 0x101, 640, 480, 1, VesaWindows::A, 64},
                      PixelCase{"vesa_101h_window_b", 0x101, 640, 480, 1, VesaWindows::B, 64},
                      PixelCase{"vesa_101h_read_a_write_b", 0x101, 640, 480, 1, VesaWindows::ReadAWriteB, 64},
                      PixelCase{"vesa_103h_4k_steps", 0x103, 800, 600, 1, VesaWindows::A, 4},
                      PixelCase{"vesa_107h", 0x107, 1280, 1024, 1, VesaWindows::A, 64},
                      PixelCase{"vesa_110h_15_bits", 0x110, 640, 480, 2, VesaWindows::A, 64},
                      PixelCase{"vesa_111h_16_bits", 0x111, 640, 480, 2, VesaWindows::ReadAWriteB, 64},
                      PixelCase{"vesa_112h_24_bits", 0x112, 640, 480, 3, VesaWindows::A, 16}),
    [](const ::testing::TestParamInfo<PixelCase>& case_info) { return std::string(case_info.param.name); });

// Screens without packed or direct-colour pixels give nothing to compare.
TEST(ScreenPixelElsewhere, TextAndPlanarScreensHaveNoPixelToRead) {
  host::EmulatedPc pc(host::PcConfig{std::filesystem::temp_directory_path()});
  for (const uint16_t mode : std::initializer_list<uint16_t>{0x03, 0x12, 0x102}) {
    if (mode < 0x100) {
      call(pc, mode);
    } else {
      ASSERT_EQ(call(pc, 0x4F02, mode), 0x4F);
    }
    EXPECT_FALSE(dos::screen_pixel(pc, 0, 0, kModeInfo)) << std::hex << mode;
  }
}

}  // namespace
