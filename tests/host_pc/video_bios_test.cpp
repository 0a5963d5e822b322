// INT 10h text services: modes, cursor, pages, scrolling, character output.
#include <string>

#include "host/pc/machine/speaker.h"
#include "pc_fixture.h"

namespace host::testing {
namespace {

// Drives the INT 10h text services and checks each result from up to three sides: the returned
// registers, the BIOS data area (bda8, bda16) and the decoded screen from text_screen(). The int10
// arguments are AX, BX, CX and DX in that order. The helpers issue BIOS calls themselves, so tests
// that use them also rely on functions 02h, 09h and 0Eh. A TextScreen held in a variable shows the
// moment it was taken, so tests fetch another after further calls.
class VideoBiosTest : public PcTest {
 protected:
  // BH carries the page, DH the row and DL the column: row 3, column 75 gives DX=034Bh. Nothing is
  // range-checked here, so a test can also ask for column 80.
  void put_cursor(int row, int col, int page = 0) {
    int10(0x0200, static_cast<uint16_t>(page << 8), 0, static_cast<uint16_t>(row << 8 | col));
  }
  // Row r of the screen holds the letter 'A' + r in every column, attribute r.
  void fill_rows() {
    for (int row = 0; row < 25; ++row) {
      put_cursor(row, 0);
      // AH=09h leaves the cursor where it is, which is why each row needs its own put_cursor. Row
      // 2 is AX=0943h, BX=0002h: 80 times 'C' in attribute 2. The count assumes an 80-column mode,
      // and the cursor ends at row 24, column 0.
      int10(static_cast<uint16_t>(0x0900 | ('A' + row)), static_cast<uint16_t>(row), 80);
    }
  }
  void type(const std::string& text) {
    // Without the cast to uint8_t, a character from 80h up could be sign-extended where char is
    // signed, and would overwrite the function number in AH.
    for (char c : text) int10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c)));
  }
  ScreenCell cell(int row, int col) { return pc_.text_screen().at(row, col); }
};

struct ModeCase {
  uint8_t mode;
  int cols, char_height, page_size;
};

class SetModeTest : public VideoBiosTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SetModeTest, RecordsTheModeAndClearsTheScreen) {
  const ModeCase c = GetParam();
  // The teletype call also moves the cursor to column 1, so the zero cursor and the blank first
  // cell below can only come from the mode set.
  int10(0x0E58);  // something on the screen before
  int10(c.mode);

  EXPECT_EQ(bda8(0x49), c.mode);
  EXPECT_EQ(bda16(0x4A), c.cols);
  EXPECT_EQ(bda16(0x4C), c.page_size);
  // This byte holds the number of rows less one, so 25 rows read as 24.
  EXPECT_EQ(bda8(0x84), 24);
  EXPECT_EQ(bda16(0x85), c.char_height);
  // The CRTC's index port: 3B4h for the monochrome mode, 3D4h for the colour modes.
  EXPECT_EQ(bda16(0x63), c.mode == 7 ? 0x3B4 : 0x3D4);
  EXPECT_EQ(bda8(0x62), 0);
  EXPECT_EQ(bda16(0x50), 0);

  const TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.mode, c.mode);
  EXPECT_TRUE(s.text_mode);
  EXPECT_EQ(s.cols, c.cols);
  EXPECT_EQ(s.rows, 25);
  EXPECT_EQ(s.at(0, 0), (ScreenCell{' ', 0x07}));
  EXPECT_EQ(s.at(24, c.cols - 1), (ScreenCell{' ', 0x07}));
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor_row, 0);
  EXPECT_EQ(s.cursor_col, 0);

  const pc::Regs r = int10(0x0F00);
  EXPECT_EQ(r.al(), c.mode);
  EXPECT_EQ(r.ah(), c.cols);
  EXPECT_EQ(r.bh(), 0);
}

// A page is its cells at two bytes each, rounded up: 40 x 25 x 2 = 2000 bytes take 800h (2048),
// and 80 x 25 x 2 = 4000 take 1000h (4096).
INSTANTIATE_TEST_SUITE_P(TextModes, SetModeTest,
                         ::testing::Values(ModeCase{0x00, 40, 16, 0x800}, ModeCase{0x01, 40, 16, 0x800},
                                           ModeCase{0x02, 80, 16, 0x1000}, ModeCase{0x03, 80, 16, 0x1000},
                                           ModeCase{0x07, 80, 16, 0x1000}));

TEST_F(VideoBiosTest, PowersOnInMode3WithAnEmptyScreen) {
  EXPECT_EQ(bda8(0x49), 3);
  std::string blank;
  for (int i = 0; i < 25; ++i) blank += std::string(80, ' ') + "\n";
  EXPECT_EQ(pc_.text_screen().text(), blank);
}

TEST_F(VideoBiosTest, AModeItCannotShowChangesNothing) {
  type("keep");
  // The text is typed once, so each later mode also relies on the earlier ones having left the
  // screen alone.
  for (uint16_t mode : std::initializer_list<uint16_t>{0x08, 0x0B, 0x14, 0x6A}) {
    int10(mode);
    EXPECT_EQ(bda8(0x49), 3) << mode;
    EXPECT_EQ(pc_.text_screen().row_text(0).substr(0, 4), "keep") << mode;
  }
}

TEST_F(VideoBiosTest, Bit7OfTheModeKeepsTheVideoMemory) {
  type("kept");
  int10(0x0083);
  EXPECT_EQ(bda8(0x49), 3);
  EXPECT_EQ(pc_.text_screen().row_text(0).substr(0, 4), "kept");
  // The data area holds the plain mode number, 3, while AH=0Fh hands bit 7 back in AL.
  EXPECT_EQ(int10(0x0F00).al(), 0x83);
  int10(0x0003);
  EXPECT_EQ(pc_.text_screen().row_text(0).substr(0, 4), "    ");
  EXPECT_EQ(int10(0x0F00).al(), 0x03);
}

TEST_F(VideoBiosTest, CursorPositionPerPage) {
  put_cursor(5, 12);
  put_cursor(7, 3, 1);
  // One word per page, row in the high byte and column in the low: row 5, column 12 is 050Ch. Page
  // 1 follows at 52h.
  EXPECT_EQ(bda16(0x50), 0x050C);
  EXPECT_EQ(bda16(0x52), 0x0703);
  pc::Regs r = int10(0x0300, 0x0000);
  EXPECT_EQ(r.dx, 0x050C);
  EXPECT_EQ(r.cx, 0x0607);
  r = int10(0x0300, 0x0100);
  EXPECT_EQ(r.dx, 0x0703);

  TextScreen s = pc_.text_screen();  // the display shows page 0's cursor
  EXPECT_EQ(s.cursor_row, 5);
  EXPECT_EQ(s.cursor_col, 12);
}

TEST_F(VideoBiosTest, CursorShapeHidesAndShowsTheCursor) {
  // Bit 5 of CH (20h) turns the cursor off; the shape is still stored and read back as given.
  int10(0x0100, 0, 0x2000);
  EXPECT_FALSE(pc_.text_screen().cursor_visible);
  EXPECT_EQ(int10(0x0300).cx, 0x2000);
  int10(0x0100, 0, 0x0007);
  EXPECT_TRUE(pc_.text_screen().cursor_visible);
  EXPECT_EQ(bda16(0x60), 0x0007);
}

TEST_F(VideoBiosTest, CursorMayStandJustPastTheLastColumn) {
  // What a string written up to the right edge leaves behind.
  put_cursor(3, 75);
  for (char c : std::string("HELLO")) {
    int10(static_cast<uint16_t>(0x0900 | c), 0x0007, 1);
    const pc::Regs at = int10(0x0300);
    // AH=09h does not advance the cursor, so the loop does it as a program would. Five letters
    // from column 75 leave it at column 80, which the BIOS must store without wrapping to the next
    // row.
    put_cursor(at.dh(), at.dl() + 1);
  }
  EXPECT_EQ(pc_.text_screen().row_text(3).substr(75), "HELLO");
  EXPECT_EQ(int10(0x0300).dx, (3 << 8) | 80);
}

struct ScrollCase {
  const char* name;
  uint16_t ax;  // AH 06h up / 07h down, AL lines
  // What rows 2..5 of the window (columns 10..20) hold afterwards: a
  // letter for a row's old content, ' ' for a blank in the new attribute.
  const char* window_rows;
};

class ScrollTest : public VideoBiosTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, MovesOnlyTheWindow) {
  const ScrollCase c = GetParam();
  fill_rows();
  int10(c.ax, 0x1E00, 0x020A, 0x0514);  // window rows 2-5, columns 10-20, attribute 1Eh
  const TextScreen s = pc_.text_screen();
  for (int i = 0; i < 4; ++i) {
    const int row = 2 + i;
    const char want = c.window_rows[i];
    for (int col : {10, 15, 20}) {
      const ScreenCell got = s.at(row, col);
      if (want == ' ') {
        EXPECT_EQ(got, (ScreenCell{' ', 0x1E})) << c.name << " row " << row << " col " << col;
      } else {
        // fill_rows gave row r the letter 'A' + r and attribute r, so the letter also tells the
        // attribute: 'D' came from row 3 with attribute 3.
        EXPECT_EQ(got, (ScreenCell{static_cast<uint8_t>(want), static_cast<uint8_t>(want - 'A')}))
            << c.name << " row " << row << " col " << col;
      }
    }
    // Outside the window nothing moved.
    EXPECT_EQ(s.at(row, 9).ch, 'A' + row) << c.name;
    EXPECT_EQ(s.at(row, 21).ch, 'A' + row) << c.name;
  }
  EXPECT_EQ(s.at(1, 15).ch, 'B') << c.name;
  EXPECT_EQ(s.at(6, 15).ch, 'G') << c.name;
}

// Rows 2 to 5 start as C, D, E, F. Up one drops C and blanks the bottom row; down two drops E and
// F and blanks the top two. A count of 0, or one above the window's four rows, blanks it all.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollTest,
                         ::testing::Values(ScrollCase{"up one", 0x0601, "DEF "}, ScrollCase{"up three", 0x0603, "F   "},
                                           ScrollCase{"down one", 0x0701, " CDE"},
                                           ScrollCase{"down two", 0x0702, "  CD"}, ScrollCase{"blank", 0x0600, "    "},
                                           ScrollCase{"more than it holds", 0x0609, "    "}),
                         [](const auto& case_info) {
                           // GoogleTest does not accept spaces in a parameterized test's name, so
                           // they become underscores.
                           std::string name = case_info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(VideoBiosTest, ClearingTheWholeScreenWithAWindowLargerThanIt) {
  fill_rows();
  int10(0x0600, 0x3100, 0x0000, 0x184F);
  const TextScreen s = pc_.text_screen();
  for (int row : {0, 12, 24})
    for (int col : {0, 40, 79}) EXPECT_EQ(s.at(row, col), (ScreenCell{' ', 0x31}));
  // A different attribute from the first clear, so a call that did nothing would be noticed.
  int10(0x0600, 0x4700, 0x0000, 0xFFFF);  // beyond the screen: clipped to it
  EXPECT_EQ(pc_.text_screen().at(24, 79), (ScreenCell{' ', 0x47}));
}

TEST_F(VideoBiosTest, AnInvertedWindowIsLeftAlone) {
  fill_rows();
  // The top left corner is (10,10) and the bottom right (5,5). Cell (7,7) lies between them and
  // would be blanked if the corners were swapped into order.
  int10(0x0600, 0x1E00, 0x0A0A, 0x0505);
  EXPECT_EQ(pc_.text_screen().at(7, 7).ch, 'H');
}

TEST_F(VideoBiosTest, WriteCharacterAndAttributeRepeatsWithoutMovingTheCursor) {
  put_cursor(3, 78);
  int10(0x092A, 0x004F, 4);  // '*' in white on red, 4 times: on into the next row
  TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.at(3, 78), (ScreenCell{'*', 0x4F}));
  EXPECT_EQ(s.at(3, 79), (ScreenCell{'*', 0x4F}));
  EXPECT_EQ(s.at(4, 0), (ScreenCell{'*', 0x4F}));
  EXPECT_EQ(s.at(4, 1), (ScreenCell{'*', 0x4F}));
  EXPECT_EQ(s.at(4, 2), (ScreenCell{' ', 0x07}));
  EXPECT_EQ(s.cursor_row, 3);
  EXPECT_EQ(s.cursor_col, 78);

  // BL is 0 here, yet the cells must keep 4Fh.
  int10(0x0A41, 0x0000, 2);  // AH=0Ah: the character only
  s = pc_.text_screen();
  EXPECT_EQ(s.at(3, 78), (ScreenCell{'A', 0x4F}));
  EXPECT_EQ(s.at(3, 79), (ScreenCell{'A', 0x4F}));

  // AH=08h returns the attribute in AH and the character in AL, read at the cursor, which is still
  // at (3,78).
  pc::Regs r = int10(0x0800);
  EXPECT_EQ(r.ax, 0x4F41);
}

TEST_F(VideoBiosTest, WritingStopsAtTheEndOfThePage) {
  int10(0x0500 | 1);  // show page 1, which must stay blank
  int10(0x0500 | 0);
  put_cursor(24, 78);
  // Only two of the 1000 cells fit. Running on, the other 998 would cross the 48 spare cells after
  // the visible page and reach page 1.
  int10(0x0923, 0x0070, 1000);
  int10(0x0501);
  EXPECT_EQ(pc_.text_screen().at(0, 0), (ScreenCell{' ', 0x07}));
}

TEST_F(VideoBiosTest, TeletypeHandlesControlCharacters) {
  // The carriage return goes to column 0 and the line feed down one row, so C lands at the start
  // of row 1.
  type("AB\r\nC");
  TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.row_text(0).substr(0, 3), "AB ");
  EXPECT_EQ(s.row_text(1).substr(0, 2), "C ");
  EXPECT_EQ(s.cursor_row, 1);
  EXPECT_EQ(s.cursor_col, 1);
  type("\b\bX");  // the second backspace stops at column 0
  EXPECT_EQ(pc_.text_screen().row_text(1).substr(0, 2), "X ");
  type("\a");
  EXPECT_EQ(pc_.text_screen().row_text(1).substr(0, 2), "X ");
}

TEST_F(VideoBiosTest, TeletypeKeepsTheCellAttribute) {
  // Paints three blanks in 1Eh without moving the cursor, so the typed text lands on them.
  int10(0x0920, 0x001E, 3);
  type("ok");
  EXPECT_EQ(pc_.text_screen().at(0, 0), (ScreenCell{'o', 0x1E}));
}

TEST_F(VideoBiosTest, TeletypeWrapsAtTheRightEdge) {
  put_cursor(2, 79);
  type("xy");
  const TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.at(2, 79).ch, 'x');
  EXPECT_EQ(s.at(3, 0).ch, 'y');
  EXPECT_EQ(s.cursor_row, 3);
  EXPECT_EQ(s.cursor_col, 1);
}

TEST_F(VideoBiosTest, TeletypeScrollsAtTheBottomRow) {
  fill_rows();
  put_cursor(24, 0);
  // After "last" the cursor is at column 4; the line feed scrolls and keeps that column. Row 24
  // held Y throughout, hence "lastY" one row higher.
  type("last\n");
  const TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.at(0, 10).ch, 'B');  // row 0 went off the top
  EXPECT_EQ(s.row_text(23).substr(0, 5), "lastY");
  EXPECT_EQ(s.row_text(24), std::string(80, ' '));
  EXPECT_EQ(s.at(24, 0).attr, 24);  // the attribute that was under the cursor
  EXPECT_EQ(s.cursor_row, 24);
  EXPECT_EQ(s.cursor_col, 4);
}

TEST_F(VideoBiosTest, BellSoundsTheSpeakerBriefly) {
  type("\a");
  ASSERT_EQ(pc_.speaker().events().size(), 1u);
  EXPECT_NEAR(pc_.speaker().events()[0].hz, 896, 1);
  EXPECT_GT(pc_.speaker().events()[0].duration_ns, 100'000'000u);
  // The tone is already over when the call has returned.
  EXPECT_FALSE(pc_.speaker().sounding());
}

TEST_F(VideoBiosTest, DisplayPagesShowTheirOwnTextAndCursor) {
  put_cursor(4, 6, 2);
  int10(0x0950, 0x0207, 1);  // 'P' on page 2 at its cursor
  int10(0x0502);
  EXPECT_EQ(bda8(0x62), 2);
  // The shown page's start offset: 2 x 1000h.
  EXPECT_EQ(bda16(0x4E), 0x2000);
  EXPECT_EQ(int10(0x0F00).bh(), 2);
  TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.at(4, 6).ch, 'P');
  EXPECT_EQ(s.cursor_row, 4);
  EXPECT_EQ(s.cursor_col, 6);
  // Page 0 is still blank at the same cell, so the P went to page 2 alone although page 0 was on
  // display.
  int10(0x0500);
  EXPECT_EQ(pc_.text_screen().at(4, 6).ch, ' ');
}

TEST_F(VideoBiosTest, DisplayCombinationReportsAColourVga) {
  const pc::Regs r = int10(0x1A00);
  EXPECT_EQ(r.al(), 0x1A);
  EXPECT_EQ(r.bl(), 0x08);
}

TEST_F(VideoBiosTest, UnknownFunctionsLeaveTheRegisters) {
  // Distinct values in BX, CX and DX make a changed or exchanged register show up.
  for (uint16_t ax : std::initializer_list<uint16_t>{0x5500, 0x4F04, 0x11FF, 0x10FF}) {
    const pc::Regs r = int10(ax, 0x1234, 0x5678, 0x9ABC);
    EXPECT_EQ(r.ax, ax);
    EXPECT_EQ(r.bx, 0x1234);
    EXPECT_EQ(r.cx, 0x5678);
    EXPECT_EQ(r.dx, 0x9ABC);
  }
}

class MonochromeTest : public PcTest {
 protected:
  MonochromeTest() : PcTest(false) {}
};

TEST_F(MonochromeTest, StartsInMode7AndRefusesColourModes) {
  EXPECT_EQ(bda8(0x49), 7);
  EXPECT_EQ(bda16(0x63), 0x3B4);
  EXPECT_EQ(int10(0x1A00).bl(), 0x07);
  int10(0x0003);
  EXPECT_EQ(bda8(0x49), 7);

  int10(0x0E4D);
  // Mode 7 keeps its text at B0000h, not at B8000h as the colour modes do.
  EXPECT_EQ(pc_.memory().read8(0xB0000), 'M');
  const TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.at(0, 0).ch, 'M');
  EXPECT_EQ(s.cursor_col, 1);
  EXPECT_EQ(s.colours[7], (Rgb{170, 170, 170}));
  EXPECT_EQ(s.colours[15], (Rgb{255, 255, 255}));
  EXPECT_EQ(s.colours[0], (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace host::testing
