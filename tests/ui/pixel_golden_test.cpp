// The pixel calibration screen as the display shows it, pixel for pixel, in
// each of its three glyph files: the prompt in the 15-row font at 640 x 480,
// the mode description in the 24-row font at 800 x 600 and the heading in
// the 48-row font at 1280 x 1024, with the first target and the frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/panel/scripted_panel_fixture.h"
#include "tests/ui/png_read_back.h"

namespace {

using namespace panel_test;

struct Crop {
  int x, y, width, height;
};

host::Frame part(const host::Frame& frame, const Crop& c) {
  host::Frame p;
  p.width = c.width;
  p.height = c.height;
  for (int y = c.y; y < c.y + c.height; ++y)
    for (int x = c.x; x < c.x + c.width; ++x) p.pixels.push_back(frame.pixels[static_cast<size_t>(y * frame.width + x)]);
  return p;
}

struct Picture {
  const char* golden;
  int row;
  int width, height;
  Crop crop;
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.golden; }

class PixelPicture : public ScriptedPanelTest, public ::testing::WithParamInterface<Picture> {};

// The screen as it waits for the first target's touch: the driver's raw
// samples report no touch.
TEST_P(PixelPicture, MatchesItsGoldenImage) {
  const Picture& p = GetParam();
  for (const char* name : {"QMV_FONT.15E", "QMV_FONT.24E", "QMV_FONT.48E"})
    std::filesystem::copy_file(std::filesystem::path(PADCONF_BINARY_DIR) / "fonts" / name, drive_c / name);
  std::vector<uint8_t> block = default_block();
  block[9] = static_cast<uint8_t>(p.row);
  start(block);
  host::Frame frame;
  const int status = run({main_menu(), key("Up"), key("Enter"),
                          when("the calibration page", [](const host::TextScreen& s) { return s.text().find("CalibrationMode #1") != std::string::npos; }),
                          key("Tab"), key("Enter"),
                          when("a graphics mode", [](const host::TextScreen& s) { return !s.text_mode; }),
                          act("take the picture", [&frame](host::EmulatedPc& shown) { frame = shown.frame(); }), key("Esc"),
                          when("the calibration page again", [](const host::TextScreen& s) { return s.text_mode && s.text().find("CalibrationMode #1") != std::string::npos; }),
                          key("Esc"),
                          when("the main menu", [](const host::TextScreen& s) { return s.text_mode && shows_at(s, 3, 11, " Various Functions "); }),
                          key("Esc"), key("Enter")});
  EXPECT_EQ(status, 0);
  ASSERT_EQ(frame.width, p.width);
  ASSERT_EQ(frame.height, p.height);
  EXPECT_EQ(test_png::differs_from_golden(part(frame, p.crop), p.golden), "");
}

INSTANTIATE_TEST_SUITE_P(
    FontSizes, PixelPicture,
    ::testing::Values(
        // Target 1 in the corner and the first two prompt lines (ASC15).
        Picture{"pixel_prompt_15.png", 17, 640, 480, Crop{0, 0, 500, 236}},
        // The start of the mode description (ASC24), y 180.
        Picture{"pixel_description_24.png", 19, 800, 600, Crop{70, 176, 260, 32}},
        // "CALIBRATION" (ASC48 with a gap of one pixel), y 200, x 502.
        Picture{"pixel_heading_48.png", 23, 1280, 1024, Crop{496, 196, 288, 56}}),
    [](const ::testing::TestParamInfo<Picture>& case_info) { return "row" + std::to_string(case_info.param.row); });

}  // namespace
