#include "host/ui/terminal_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::Frame;
using host::PictureArea;
using host::Rgb;

// A picture whose pixels are given by their red channel, row by row.
Frame reds(int width, int height, std::vector<int> values) {
  Frame f;
  f.width = width;
  f.height = height;
  for (int v : values) f.pixels.push_back(Rgb{static_cast<uint8_t>(v), 0, 0});
  return f;
}

std::vector<int> red_of(const Frame& f) {
  std::vector<int> out;
  for (const Rgb& p : f.pixels) out.push_back(p.r);
  return out;
}

std::string text(const PictureArea& a) {
  return "at " + std::to_string(a.col) + "," + std::to_string(a.row) + " size " + std::to_string(a.width) + "x" +
         std::to_string(a.height);
}

TEST(TerminalGraphics, PictureKeepsItsShapeAndIsCentred) {
  const struct {
    int pw, ph, cols, rows;
    PictureArea want;
  } cases[] = {
      {320, 200, 80, 25, {0, 0, 80, 50}},     // an exact fit: 4 pixels a cell across, 8 down
      {640, 480, 80, 24, {8, 0, 64, 48}},     // the height decides; centred across
      {1280, 1024, 80, 24, {10, 0, 60, 48}},
      {640, 350, 80, 25, {0, 1, 80, 43}},     // the width decides; an odd half row at the bottom
      {100, 10, 80, 24, {0, 10, 80, 8}},      // wide and flat, centred down
      {30, 20, 80, 24, {10, 2, 60, 40}},      // grows by a whole factor (2, not 2.4)
      {40, 30, 200, 60, {20, 0, 160, 120}},
      {640, 480, 1, 1, {0, 0, 1, 1}},         // never less than one cell
      {0, 480, 80, 24, {}},
      {640, 480, 0, 24, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pw) + "x" + std::to_string(c.ph) + " on " + std::to_string(c.cols) + "x" +
                 std::to_string(c.rows));
    const PictureArea got = host::picture_area(c.pw, c.ph, c.cols, c.rows);
    EXPECT_EQ(got, c.want) << text(got);
  }
}

TEST(TerminalGraphics, ScalingAveragesTheCoveredArea) {
  const struct {
    const char* what;
    Frame in;
    int width, height;
    std::vector<int> want;
  } cases[] = {
      {"two by two blocks", reds(4, 2, {0, 40, 100, 100, 80, 120, 200, 0}), 2, 1, {60, 100}},
      {"a share of a pixel counts by its share", reds(3, 1, {0, 90, 30}), 2, 1, {30, 50}},
      {"a thin line fades, it does not vanish", reds(8, 1, {0, 0, 0, 200, 0, 0, 0, 0}), 2, 1, {50, 0}},
      {"growing repeats pixels", reds(2, 1, {10, 250}), 4, 2, {10, 10, 250, 250, 10, 10, 250, 250}},
      {"same size is the same picture", reds(2, 2, {1, 2, 3, 4}), 2, 2, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Frame out = host::scaled_picture(c.in, c.width, c.height);
    EXPECT_EQ(out.width, c.width);
    EXPECT_EQ(out.height, c.height);
    EXPECT_EQ(red_of(out), c.want);
  }
  // Every channel is averaged, each on its own.
  Frame mixed;
  mixed.width = 2;
  mixed.height = 1;
  mixed.pixels = {Rgb{10, 20, 30}, Rgb{30, 60, 90}};
  EXPECT_EQ(host::scaled_picture(mixed, 1, 1).pixels, (std::vector<Rgb>{Rgb{20, 40, 60}}));
  // A picture short of pixels is not read past its end.
  Frame short_frame = reds(4, 4, {1, 2, 3});
  EXPECT_EQ(host::scaled_picture(short_frame, 2, 2).width, 0);
}

// Each cell shows two pixels: the upper in front of an upper half block,
// the lower behind it; a cell of one colour is a blank in that colour.
TEST(TerminalGraphics, CellsAreHalfBlocksOfTwoPixels) {
  const Rgb a{200, 0, 0}, b{0, 0, 200}, black{0, 0, 0};
  Frame picture;
  picture.width = 2;
  picture.height = 3;
  picture.pixels = {a, b, b, b, a, a};  // rows: a b / b b / a a
  // 2x3 on 4x2: grows by 1, centred across at column 1; the last cell row
  // has only its upper half in the picture.
  const host::TerminalFrame frame = host::frame_from_picture(picture, 4, 2);
  ASSERT_EQ(frame.cols, 4);
  ASSERT_EQ(frame.rows, 2);
  const struct {
    int row, col;
    char32_t ch;
    Rgb fg, bg;
  } cells[] = {
      {0, 1, U'▀', a, b},
      {0, 2, U' ', b, b},
      {1, 1, U'▀', a, black},
      {1, 2, U'▀', a, black},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE("cell " + std::to_string(c.row) + "," + std::to_string(c.col));
    const host::TerminalCell& cell = frame.at(c.row, c.col);
    EXPECT_FALSE(cell.plain);
    EXPECT_EQ(cell.ch, c.ch);
    EXPECT_EQ(cell.fg, c.fg);
    EXPECT_EQ(cell.bg, c.bg);
    EXPECT_FALSE(cell.blink);
  }
  for (int row = 0; row < 2; ++row)
    for (int col : {0, 3}) EXPECT_TRUE(frame.at(row, col).plain) << "outside the picture, cell " << row << "," << col;
  EXPECT_FALSE(frame.cursor_visible);
}

TEST(TerminalGraphics, TouchesLandOnThePictureAsGlass) {
  const PictureArea area{10, 2, 60, 41};  // 21 cell rows, the last one half in the picture
  const struct {
    const char* what;
    int row, col;
    double fx, fy;
  } cases[] = {
      {"top left cell", 2, 10, 0.5 / 60, 1.0 / 41},
      {"a middle cell", 12, 39, 29.5 / 60, 21.0 / 41},
      {"the last, half row: the middle of its upper half", 22, 69, 59.5 / 60, 40.5 / 41},
      {"left of the picture: its left edge", 5, 0, 0.5 / 60, 7.0 / 41},
      {"below and right: the bottom right", 30, 79, 59.5 / 60, 40.5 / 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const host::PointerFraction at = host::picture_fraction(area, c.row, c.col);
    EXPECT_DOUBLE_EQ(at.fx, c.fx);
    EXPECT_DOUBLE_EQ(at.fy, c.fy);
  }
  const host::PointerFraction none = host::picture_fraction(PictureArea{}, 3, 3);
  EXPECT_DOUBLE_EQ(none.fx, 0.5);
  EXPECT_DOUBLE_EQ(none.fy, 0.5);
}

}  // namespace

namespace {

// Without colours every half cell is lit or not, whatever colours it had.
TEST(TerminalGraphics, WithoutColoursHalvesAreLightOrDark) {
  const host::Rgb kDark{20, 20, 90}, kDarker{0, 0, 0}, kLight{200, 200, 0}, kLighter{255, 255, 255};
  const struct {
    char32_t ch;
    host::Rgb fg, bg;
    char32_t shown;
  } cases[] = {
      {U'\u2580', kLight, kDark, U'\u2580'},   {U'\u2580', kDark, kLight, U'\u2584'},
      {U'\u2580', kLight, kLighter, U'\u2588'}, {U'\u2580', kDark, kDarker, U' '},
      {U' ', kDark, kLight, U'\u2588'},         {U' ', kLight, kDark, U' '},  // a blank shows its background
  };
  for (const auto& c : cases) {
    host::TerminalFrame frame(2, 1);
    frame.at(0, 0) = host::TerminalCell{c.ch, c.fg, c.bg, false, false};
    host::picture_in_two_levels(frame);
    EXPECT_EQ(static_cast<uint32_t>(frame.at(0, 0).ch), static_cast<uint32_t>(c.shown));
    EXPECT_EQ(frame.at(0, 0).fg, (host::Rgb{255, 255, 255}));
    EXPECT_EQ(frame.at(0, 0).bg, (host::Rgb{0, 0, 0}));
    EXPECT_TRUE(frame.at(0, 1).plain) << "cells around the picture stay the terminal's";
  }
}

}  // namespace
