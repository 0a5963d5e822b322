// The mode texts of the calibration page and screens, the mode numbers, the
// prompts, and the table's rows against the modes the PC really sets.
#include <gtest/gtest.h>

#include <string>

#include "calibration/prompts.h"
#include "calibration/video_texts.h"
#include "host/pc/bios/video_modes.h"

namespace {

TEST(ModeTexts, NameARowAsThePageAndTheScreensShowIt) {
  EXPECT_EQ(calibration::VIDEO_STRI(4).view(), " VGA 03h ");
  EXPECT_EQ(calibration::VIDEO_STRI(17).view(), " VBE 101h ");
  EXPECT_EQ(calibration::KIND_STRIN(4).view(), "Standard VGA Mode #03");
  EXPECT_EQ(calibration::SPEC_STRIN(4).view(), "Text 80x25 16 color");
  EXPECT_EQ(calibration::SPEC_STRIN(17).view(), "Graph 640x480 256 color");
  EXPECT_EQ(calibration::VIDEO_SPEC(17).view(), " VESA BIOS Extension Mode #101 Graph 640x480 256 color ");
  EXPECT_EQ(calibration::VIDEO_SPEC(43).view(), " VESA BIOS Extension Mode #11B Graph 1280x1024 16M color ");
}

TEST(ModeTexts, ARowOutsideTheTableReadsAsRowOne) {
  for (int n : {0, 44, -1, 300}) EXPECT_EQ(calibration::VIDEO_STRI(n).view(), " VGA 00h ") << n;
}

TEST(ModeTexts, HexToIntegerWeighsTheLastFourCharacters) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"13", 19},   {"0D", 13},  {"10A", 266}, {"11B", 283},  {" 3 ", 3},
               {"0d", 0},    {"G1", 1},   {"", 0},      {"12345", 0x2345}, {"FFFF", 0xFFFF}};
  for (const auto& c : cases) EXPECT_EQ(calibration::HEX2INT(c.text), c.value) << '"' << c.text << '"';
}

TEST(Prompts, ShortAndLongFormsLineUp) {
  calibration::Prompt p;
  MESG_STRIN(p, 1, true);
  EXPECT_EQ(p.F_STR1.view(), "Please touch on the center of  ");
  EXPECT_EQ(p.F_STR2.view(), "cross that show on the TOP-LEFT");
  EXPECT_EQ(p.F_STR3.view(), "corner of the screen.          ");
  MESG_STRIN(p, 6, false);
  EXPECT_EQ(p.F_STR1.view(), "Please touch on the center of cross that");
  EXPECT_EQ(p.F_STR2.view(), "show on the RIGHT side of the screen.   ");
  EXPECT_EQ(p.F_STR3.view(), " ");
  MESG_STRIN(p, 3, false);
  EXPECT_EQ(p.F_STR2.view(), "show on the DOWN-RIGHT corner of the screen.");
  EXPECT_EQ(p.F_STR1.size(), p.F_STR2.size());
}

// Every row a cell screen serves is set by the PC with the grid of the
// table, and a text row with the character height its glyphs are made for:
// a shorter cell would cut the targets.
TEST(VideoModeTable, CellRowsAgreeWithTheModesThePcSets) {
  for (std::size_t i = 0; i < panel::kVideoModeRows; ++i) {
    const panel::VideoMode& row = panel::A_VIDEO[i];
    const int n = calibration::HEX2INT(row.mode);
    const bool cell_screen = row.kind == "VGA" || row.text_or_graphics == 'T';
    if (!cell_screen) continue;
    SCOPED_TRACE(std::string(row.mode));
    const host::VideoMode* mode = host::find_any_mode(static_cast<uint16_t>(n));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->columns, row.columns);
    EXPECT_EQ(mode->rows, row.rows);
    EXPECT_EQ(mode->width, row.width);
    if (row.text_or_graphics == 'T') {
      const int glyph_height = n == 0x108 || n >= 0x10A ? 8 : 16;
      EXPECT_EQ(mode->char_height, glyph_height);
      EXPECT_GE(mode->height, mode->rows * mode->char_height);
      // The table's pixel height is the pointer's extent there; 109h shows
      // its 25 rows of 16 lines on 400 lines where the table has 350.
      if (n != 0x109) {
        EXPECT_EQ(mode->height, row.height);
      }
    } else {
      EXPECT_EQ(mode->height, row.height);
    }
  }
}

}  // namespace
