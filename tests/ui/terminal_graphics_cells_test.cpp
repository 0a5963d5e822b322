// The video BIOS's characters over a scaled graphics picture: targets and
// frame lines drawn in a redefined graphics font stay visible as their
// shapes, a click on one touches its own character cell, and a cell drawn
// over by other means falls back to the picture.
#include "host/ui/terminal_graphics_cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/base/cp437.h"
#include "host/pc/bios/rom_fonts.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/memory.h"
#include "host/ui/terminal_frontend.h"
#include "tests/support/program_run.h"
#include "tests/ui/bios_calls.h"
#include "tests/ui/pipe_terminal.h"

namespace {

constexpr uint8_t kTarget = 0x10;  // redefined: a full block
constexpr uint8_t kFrame = 0x11;   // redefined: a line across the middle

class RecordingPointer : public host::PointerInput {
 public:
  void press(double fx, double fy) override { presses.push_back({fx, fy}); }
  void release() override {}
  std::vector<std::pair<double, double>> presses;
};

class GraphicsCells : public ::testing::Test, protected ui_test::PipeTerminal {
 protected:
  GraphicsCells() : pc_(host::PcConfig{dir_.path(), true, true}) { pc_.set_pointer_input(&pointer_); }

  pc::Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0, uint16_t bp = 0) {
    return ui_test::int10(pc_, ax, bx, cx, dx, es, bp);
  }
  // Mode 12h with the 16-line font, the target and frame characters redefined
  // (AX=1121h), a frame round the screen and targets inside its corners.
  void draw_calibration_screen() {
    int10(0x0012);
    const auto rom = host::rom_font(16);
    std::vector<uint8_t> font(rom.begin(), rom.end());
    for (int y = 0; y < 16; ++y) {
      font[kTarget * 16 + y] = 0xFF;
      font[kFrame * 16 + y] = y == 8 ? 0xFF : 0x00;
    }
    for (size_t i = 0; i < font.size(); ++i) pc_.memory().write8(0x30000 + static_cast<uint32_t>(i), font[i]);
    int10(0x1121, 0x0000, 16, 30, 0x3000, 0);
    write_at(0, 0, kFrame, 80, 0x0E);
    write_at(29, 0, kFrame, 80, 0x0E);
    for (const auto& [row, col] : kTargets) write_at(row, col, kTarget, 1, 0x0C);
  }
  void write_at(int row, int col, uint8_t ch, uint16_t count, uint8_t colour) {
    int10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | col));
    int10(static_cast<uint16_t>(0x0900 | ch), colour, count);
  }

  static constexpr std::pair<int, int> kTargets[] = {{1, 1}, {1, 78}, {28, 1}, {28, 78}, {15, 40}};

  test_support::TempFolder dir_;
  host::EmulatedPc pc_;
  RecordingPointer pointer_;
};

TEST_F(GraphicsCells, TargetsAndFrameShowAsTheirShapesOverTheScaledPicture) {
  draw_calibration_screen();
  const host::Frame picture = pc_.frame();
  const host::TextScreen screen = pc_.text_screen();
  const host::PictureArea area = host::picture_area(picture.width, picture.height, 80, 24);
  host::TerminalFrame frame = host::frame_from_picture(picture, 80, 24);
  const host::CellOverlay overlay = host::overlay_bios_cells(
      frame, area, picture, screen, [this](uint8_t ch) { return pc_.graphics_glyph(ch); }, host::ShapeSet::unicode, false);
  for (const auto& [row, col] : kTargets) {
    SCOPED_TRACE("target " + std::to_string(row) + "," + std::to_string(col));
    bool found = false;
    for (const host::CellOverlay::Placed& p : overlay.placed) {
      if (p.at.fx != (col + 0.5) / 80 || p.at.fy != (row + 0.5) / 30) continue;
      found = true;
      EXPECT_EQ(frame.at(p.row, p.col).ch, U'\u2588');
      EXPECT_EQ(frame.at(p.row, p.col).fg, picture.pixels[static_cast<size_t>((row * 16 + 8) * 640 + col * 8 + 4)]);
    }
    EXPECT_TRUE(found);
  }
  // The frame's middle is a line, not a blur.
  EXPECT_EQ(frame.at(area.row, area.col + area.width / 2).ch, U'\u2500');
  EXPECT_EQ(frame.at(area.row + area.cell_rows() - 1, area.col + area.width / 2).ch, U'\u2500');
}

TEST_F(GraphicsCells, ACellDrawnOverIsThePictureAgain) {
  draw_calibration_screen();
  // The top half of the middle target's cell written straight into plane 0.
  pc_.out8(0x3C4, 0x02);
  pc_.out8(0x3C5, 0x01);
  for (int y = 15 * 16; y < 15 * 16 + 8; ++y) pc_.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>(y * 80 + 40)}, 0xFF);
  pc_.out8(0x3C5, 0x0F);
  const host::Frame picture = pc_.frame();
  const host::PictureArea area = host::picture_area(picture.width, picture.height, 80, 24);
  host::TerminalFrame frame = host::frame_from_picture(picture, 80, 24);
  const host::CellOverlay overlay = host::overlay_bios_cells(
      frame, area, picture, pc_.text_screen(), [this](uint8_t ch) { return pc_.graphics_glyph(ch); },
      host::ShapeSet::unicode, false);
  for (const host::CellOverlay::Placed& p : overlay.placed) EXPECT_FALSE(p.at.fx == 40.5 / 80 && p.at.fy == 15.5 / 30);
  EXPECT_FALSE(overlay.placed.empty()) << "the other targets are still there";
}

// The ROM font's letters are no shapes: they go out as lines, words one
// blank apart, and leave the overlay to the frame and the targets.
TEST_F(GraphicsCells, LettersComeOutAsLinesOfText) {
  draw_calibration_screen();
  int10(0x0200, 0, 0, static_cast<uint16_t>(2 << 8 | 34));
  for (const char c : std::string("CALIBRATION  MODE #12")) int10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c)), 0x000F);
  const host::Frame picture = pc_.frame();
  const host::PictureArea area = host::picture_area(picture.width, picture.height, 80, 24);
  host::TerminalFrame frame = host::frame_from_picture(picture, 80, 24);
  std::vector<host::TextLine> texts;
  const host::CellOverlay overlay = host::overlay_bios_cells(
      frame, area, picture, pc_.text_screen(), [this](uint8_t ch) { return pc_.graphics_glyph(ch); },
      host::ShapeSet::unicode, false, &texts);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "CALIBRATION");
  EXPECT_EQ(texts[0].x, 34 * 8);
  EXPECT_EQ(texts[0].y, 2 * 16);
  EXPECT_EQ(texts[1].text, "MODE #12");
  EXPECT_EQ(texts[1].x, 47 * 8);
  EXPECT_EQ(texts[1].ink[0], (host::Rgb{255, 255, 255})) << "colour 15";
  EXPECT_EQ(texts[1].paper[0], (host::Rgb{0, 0, 0}));
  for (const host::CellOverlay::Placed& p : overlay.placed) EXPECT_NE(p.at.fy, 2.5 / 30) << "no letter in the overlay";
}

// Through the frontend (80x25 when the terminal's size is unknown): a press on
// the cell that shows a target touches the middle of the target.
TEST_F(GraphicsCells, APressOnATargetTouchesItsCell) {
  draw_calibration_screen();
  host::TerminalFrontend frontend(options());
  frontend.open();
  frontend.present(pc_);
  const host::Frame picture = pc_.frame();
  const host::PictureArea area = host::picture_area(picture.width, picture.height, 80, 24);
  // The terminal cell under the middle target's middle, 1-based for the report.
  const int col = area.col + (40 * 8 + 4) * area.width / 640;
  const int row = area.row + (15 * 16 + 8) * area.height / 480 / 2;
  type("\x1b[<0;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M");
  frontend.pump(pc_, 100);
  ASSERT_EQ(pointer_.presses.size(), 1u);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].first, 40.5 / 80);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].second, 15.5 / 30);
  frontend.close();
}

}  // namespace
