// Mode sets through the VESA BIOS and the video state record they leave:
// geometry from the mode table, window arrangement from the mode
// information block, refusals that leave the record alone, and clearing the
// text screen by the recorded grid.
#include "graphics/video_mode.h"

#include <gmock/gmock.h>

#include <string>

#include "device/bios_video.h"
#include "graphics/boxes.h"
#include "graphics/lines.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using graphics::ClipRect;
using graphics_test::GraphicsTest;

class VideoModeTest : public GraphicsTest {
 protected:
  // A record no mode set gives, to see that a refused one leaves it.
  static graphics::VideoState marked_record() {
    // Each last position is one less than its size, as after a real mode set (width 11, last_x
    // 10), while the values themselves match no table entry used here.
    graphics::VideoState v;
    v.mode = 0x1234;
    v.width = 11;
    v.height = 22;
    v.columns = 3;
    v.rows = 4;
    v.segment = 0x5000;
    v.granularity = 0x0800;
    v.window_function = pc::FarPtr{0x1111, 0x2222};
    v.read_window = graphics::kWindowB;
    v.last_column = 2;
    v.last_row = 3;
    v.last_x = 10;
    v.last_y = 21;
    v.current_bank = 9;
    v.clip = ClipRect{1, 2, 3, 4};
    return v;
  }

  // Makes the window attribute bytes of every mode information block read
  // so, once the BIOS has filled it.
  void set_window_attributes(uint8_t a, uint8_t b) {
    // The hook runs once the interrupt is done, and `in` holds the registers as the caller passed
    // them, so ES:DI still gives the caller's buffer. The bytes are captured by value because the
    // hook outlives this call. Install it before SET_VIDEO, which requests the block.
    m().after = [this, a, b](uint8_t vector, const pc::Regs& in, pc::Regs&) {
      if (vector != 0x10 || in.ax != 0x4F01) return;
      const std::array<uint8_t, 2> bytes{a, b};
      pc().write(pc::FarPtr{in.es, static_cast<uint16_t>(in.di + kWinAAttributesAt)}, bytes);
    };
  }

  // Takes the size from the emulated screen, not from the video record, so that cells beyond the
  // recorded grid hold an X too.
  void fill_text_screen() {
    for (int row = 0; row < pc().text_screen().rows; ++row)
      device::BIOS_SAY(pc(), row, 0, std::string(static_cast<size_t>(pc().text_screen().cols), 'X'), 0x07, 0, 0);
  }
};

TEST_F(VideoModeTest, RecordTakesTheModeTableEntry) {
  struct Case {
    uint16_t mode;
    uint16_t columns, rows, width, height, segment;
  };
  // Text rows are whole rows only: mode 102h has 600 lines, which at 16 lines a row make 37 rows
  // with 8 lines over.
  const Case cases[] = {
      {0x101, 80, 30, 640, 480, 0xA000},   {0x100, 80, 30, 640, 400, 0xA000},
      {0x107, 160, 64, 1280, 1024, 0xA000}, {0x11B, 160, 64, 1280, 1024, 0xA000},
      {0x10D, 40, 25, 320, 200, 0xA000},   {0x108, 80, 60, 720, 480, 0xB800},
      {0x10C, 132, 60, 1056, 480, 0xB800}, {0x102, 100, 37, 800, 600, 0xA000},
      {0x13, 40, 25, 320, 200, 0xA000},    {0x12, 80, 30, 640, 480, 0xA000},
      {0x03, 80, 25, 720, 400, 0xB800},    {0x00, 40, 25, 360, 400, 0xB800},
      {0x04, 40, 25, 320, 200, 0xB800},    {0x07, 80, 25, 720, 400, 0xB000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.mode);
    // Mode 07h is the monochrome text mode at B000h, so its case needs a PC without a colour
    // display; that is why the PC is restarted for every case.
    restart([&](host::PcConfig& config) { config.colour_display = k.mode != 0x07; });
    ASSERT_EQ(SET_VIDEO(c(), k.mode), 0);
    const graphics::VideoState& v = state.video;
    EXPECT_EQ(v.mode, k.mode);
    EXPECT_EQ(v.columns, k.columns);
    EXPECT_EQ(v.rows, k.rows);
    EXPECT_EQ(v.last_column, k.columns - 1);
    EXPECT_EQ(v.last_row, k.rows - 1);
    EXPECT_EQ(v.width, k.width);
    EXPECT_EQ(v.height, k.height);
    EXPECT_EQ(v.last_x, k.width - 1);
    EXPECT_EQ(v.last_y, k.height - 1);
    EXPECT_EQ(v.segment, k.segment);
    // The clip limits are inclusive: mode 101h gives 0, 0, 639, 479.
    EXPECT_EQ(v.clip, (ClipRect{0, 0, static_cast<int16_t>(k.width - 1), static_cast<int16_t>(k.height - 1)}));
  }
}

TEST_F(VideoModeTest, ModeGoesToTheBiosUnchanged) {
  SET_VIDEO(c(), 0x101);
  TEXT8025(c());
  // Function 4F02h takes the mode in BX, while 4F01h, which fills the information block, takes it
  // in CX.
  const auto sets = m().calls(0x10, 0x4F02);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].in.bx, 0x101);  // no bit 15: the BIOS clears the memory
  EXPECT_EQ(sets[1].in.bx, 0x03);
  const auto infos = m().calls(0x10, 0x4F01);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].in.cx, 0x101);
  EXPECT_EQ(infos[1].in.cx, 0x03);
  EXPECT_EQ(state.video.mode, 0x03);
  EXPECT_EQ(pc().text_screen().mode, 0x03);
}

TEST_F(VideoModeTest, GranularityIsRecordedInBytesWith64KbAsZero) {
  struct Case {
    uint16_t kb, bytes;
  };
  // The field has 16 bits: 4 * 1024 = 4096 fits, but 64 * 1024 = 65536 wraps to 0.
  for (const Case& k : {Case{64, 0}, Case{4, 4096}, Case{1, 1024}, Case{32, 32768}}) {
    SCOPED_TRACE(k.kb);
    start_in(0x101, granularity(k.kb));
    EXPECT_EQ(state.video.granularity, k.bytes);
  }
}

TEST_F(VideoModeTest, WindowsAreChosenFromTheAttributeBytes) {
  struct Case {
    uint8_t a, b;
    uint8_t read, write;
  };
  // Bit 1 of an attribute byte means readable and bit 2 writable. Unless A is exactly 07h, window
  // B is expected for each direction its byte allows and A for the rest: with A 03h and B 02h,
  // reads go to B although A is readable too, and writes stay with A, even though neither byte has
  // the write bit.
  const Case cases[] = {
      {0x07, 0x07, 0, 0},  // A usable: A, even though B is usable too
      {0x07, 0x00, 0, 0}, {0x00, 0x07, 1, 1}, {0x03, 0x05, 0, 1}, {0x05, 0x03, 1, 0},
      {0x0F, 0x07, 1, 1},  // A's byte is not exactly 07h
      {0x00, 0x00, 0, 0}, {0x01, 0x06, 1, 1}, {0x03, 0x02, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "A " << int{k.a} << " B " << int{k.b});
    restart([](host::PcConfig&) {});
    set_window_attributes(k.a, k.b);
    ASSERT_EQ(SET_VIDEO(c(), 0x101), 0);
    EXPECT_EQ(state.video.read_window, k.read);
    EXPECT_EQ(state.video.write_window, k.write);
  }
}

TEST_F(VideoModeTest, WindowFunctionComesFromTheBlockAndZeroMeansTheBiosCall) {
  start_in(0x101);
  const auto& info = state.mode_info;
  // Bytes 12 and 13 hold the offset and 14 and 15 the segment, low byte first, whereas FarPtr
  // takes the segment first: 34 12 00 C0 is C000:1234.
  const pc::FarPtr listed{static_cast<uint16_t>(info[14] | info[15] << 8), static_cast<uint16_t>(info[12] | info[13] << 8)};
  EXPECT_FALSE(listed.is_null());
  EXPECT_EQ(state.video.window_function, listed);

  host::VesaOptions none;
  none.window_function = false;
  start_in(0x101, none);
  EXPECT_TRUE(state.video.window_function.is_null());
}

TEST_F(VideoModeTest, RefusedModeReturnsTheBiosStatusAndKeepsTheRecord) {
  struct Case {
    const char* what;
    bool vesa;
    std::vector<uint16_t> modes;
    uint16_t mode;
  };
  // Mode 13h is refused without a VESA BIOS as well, because SET_VIDEO asks for every mode through
  // function 4F02h.
  const Case cases[] = {
      {"no VESA BIOS", false, {}, 0x13},
      {"no VESA BIOS, a VESA mode", false, {}, 0x101},
      {"a mode the BIOS does not have", true, {}, 0x1FF},
      {"a mode left out of the list", true, {0x101, 0x103}, 0x105},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    restart([&](host::PcConfig& config) {
      config.vesa = k.vesa;
      config.vesa_options.modes = k.modes;
    });
    state.video = marked_record();
    const int16_t result = SET_VIDEO(c(), k.mode);
    EXPECT_NE(result, 0);
    const auto sets = m().calls(0x10, 0x4F02);
    ASSERT_EQ(sets.size(), 1u);
    // The result is the AX the BIOS returned, seen as a signed number, so it is cast back before
    // the comparison.
    EXPECT_EQ(static_cast<uint16_t>(result), sets[0].out.ax);
    EXPECT_NE(sets[0].out.ax, 0x004F);
    EXPECT_EQ(state.video, marked_record());
    // After a refusal the information block must not be requested, since that would describe a
    // mode that is not in effect.
    EXPECT_TRUE(m().calls(0x10, 0x4F01).empty());
  }
}

TEST_F(VideoModeTest, RefusalAfterASuccessLeavesTheFirstModesRecord) {
  start_in(0x101, granularity(4));
  const graphics::VideoState first = state.video;
  EXPECT_NE(SET_VIDEO(c(), 0x1FF), 0);
  EXPECT_EQ(state.video, first);
  EXPECT_EQ(TEXT8025(c()), 0);  // and the next mode set still works
  EXPECT_EQ(state.video.mode, 0x03);
}

TEST_F(VideoModeTest, ModeBeyondTheTableRecordsTheUnsupportedEntryAndNothingIsDrawn) {
  for (const uint16_t mode : {uint16_t{0x0B}, uint16_t{0x120}, uint16_t{0x8101}, uint16_t{0x14}}) {
    SCOPED_TRACE(testing::Message() << std::hex << mode);
    start_in(0x101);
    // Draws an edge of 11h around a filling of 22h, so that both a pixel on the edge and one
    // inside can show later whether anything was drawn over them.
    BOX_256(c(), 0, 0, 479, 639, 0x11, 0x22);
    // A BIOS that has such a mode; its information request goes to the PC's own BIOS.
    m().answer = [mode](uint8_t vector, pc::Regs& r) {
      // Returning true answers the call here, so the adapter itself stays in mode 101h with the
      // box on the screen. Every other call returns false and goes on to the PC.
      if (vector != 0x10 || r.ax != 0x4F02 || r.bx != mode) return false;
      r.ax = 0x004F;
      return true;
    };
    ASSERT_EQ(SET_VIDEO(c(), mode), 0);
    const graphics::VideoState& v = state.video;
    EXPECT_EQ(v.mode, mode);
    EXPECT_EQ(v.columns, 0);
    EXPECT_EQ(v.rows, 0);
    // With no columns or rows, 0 - 1 wraps to 255 in eight bits, whereas last_y is signed and
    // becomes -1.
    EXPECT_EQ(v.last_column, 255);
    EXPECT_EQ(v.last_row, 255);
    EXPECT_EQ(v.width, 480);
    EXPECT_EQ(v.height, 0);
    EXPECT_EQ(v.last_x, 479);
    EXPECT_EQ(v.last_y, -1);
    EXPECT_EQ(v.segment, 0xB000);
    // The lowest y allowed is 0 and the highest -1, so no pixel lies inside the clip and the lines
    // and the box below must leave the screen as it was.
    EXPECT_EQ(v.clip, (ClipRect{0, 0, 479, -1}));

    m().forget();
    LINE_256(c(), 0, 0, 0, 100, 0x33, 3);
    LINE_256(c(), 0, 0, 10, 0, 0x33, 3);
    LINE_256(c(), 0, 0, 10, 10, 0x33, 3);
    BOX_256(c(), 0, 0, 10, 10, 0x33, 0x44);
    EXPECT_TRUE(m().window_moves.empty());
    EXPECT_EQ(pixel(0, 0), 0x11);
    EXPECT_EQ(pixel(5, 5), 0x22);
  }
}

TEST_F(VideoModeTest, InformationBlockKeepsWhatAFailedRequestLeftUnwritten) {
  start_in(0x101, granularity(4));
  // Another user of the scratch buffer in between.
  const std::vector<uint8_t> noise(256, 0xEE);
  // If the failed request copied the scratch buffer back, these bytes would replace the block kept
  // from mode 101h and the granularity would no longer be 4096.
  pc().write(pc().scratch(256), noise);
  m().answer = [](uint8_t vector, pc::Regs& r) {
    if (vector != 0x10 || r.ax != 0x4F01) return false;
    r.ax = 0x014F;  // failed, nothing written
    return true;
  };
  ASSERT_EQ(SET_VIDEO(c(), 0x103), 0);
  EXPECT_EQ(state.video.granularity, 4096);
  // The width follows the new mode all the same, as the geometry comes from the mode table and not
  // from the block.
  EXPECT_EQ(state.video.width, 800);
  EXPECT_EQ(state.video.read_window, graphics::kWindowA);
}

TEST_F(VideoModeTest, ClearingTheTextScreenCoversTheRecordedGrid) {
  struct Case {
    const char* what;
    uint16_t mode;  // 0: no mode set yet
    int attribute;  // -1: left out
    int rows, columns;
    uint8_t attr;
  };
  const Case cases[] = {
      // Before any mode set the record's last row and column are 0.
      {"before a mode set", 0, -1, 1, 1, 0x00},
      {"after the 80 x 25 mode", 0x03, -1, 25, 80, 0x00},
      {"with an attribute", 0x03, 0x1E, 25, 80, 0x1E},
      {"attribute by its low byte", 0x03, 0x21F, 25, 80, 0x1F},
      {"after a 132 x 60 mode", 0x10C, 0x70, 60, 132, 0x70},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    restart([](host::PcConfig&) {});
    if (k.mode == 0)
      device::SET_VMODE(pc(), 3);
    else
      ASSERT_EQ(SET_VIDEO(c(), k.mode), 0);
    fill_text_screen();
    // Drops the calls made by the mode set and the filling, so that the count below is for TCLEAR
    // alone.
    m().forget();
    if (k.attribute < 0)
      TCLEAR(c());
    else
      TCLEAR(c(), k.attribute);
    EXPECT_EQ(m().interrupts.size(), 1u);
    const host::TextScreen screen = pc().text_screen();
    for (int row = 0; row < screen.rows; ++row) {
      for (int col = 0; col < screen.cols; ++col) {
        // Cells outside the recorded grid must keep their X and attribute 07h, which catches
        // clearing that goes too far as well as clearing that stops short.
        const bool blank = row < k.rows && col < k.columns;
        const host::ScreenCell cell = screen.at(row, col);
        ASSERT_EQ(cell.ch, blank ? ' ' : 'X') << row << "," << col;
        ASSERT_EQ(cell.attr, blank ? k.attr : 0x07) << row << "," << col;
      }
    }
  }
}

}  // namespace
