// Cards whose window positioning goes wrong: one refuses every move, one
// moves the window past the end of video memory. The primitives do not look
// at the status, so the picture lands wherever the card puts it; nothing
// lands outside video memory, conventional memory keeps what it held, and
// the PC goes on working.
#include <gmock/gmock.h>

#include <vector>

#include "graphics/video_mode.h"
#include "host/pc/machine/memory.h"
#include "tests/graphics/window_picture.h"

namespace {

using graphics_test::GraphicsTest;

struct FaultCase {
  const char* name;
  host::WindowFault fault;
  uint16_t granularity_kb;
  host::VesaWindows windows;
  bool window_function;
};

const FaultCase kFaults[] = {
    {"refuses", host::WindowFault::Refuses, 64, host::VesaWindows::A, true},
    {"refuses, read A, write B, 4 KB", host::WindowFault::Refuses, 4, host::VesaWindows::ReadAWriteB, true},
    {"refuses through AX=4F05h", host::WindowFault::Refuses, 4, host::VesaWindows::A, false},
    {"past memory", host::WindowFault::PastMemory, 64, host::VesaWindows::A, true},
    {"past memory, window B, 4 KB", host::WindowFault::PastMemory, 4, host::VesaWindows::B, true},
    {"past memory through AX=4F05h, read A, write B", host::WindowFault::PastMemory, 16,
     host::VesaWindows::ReadAWriteB, false},
};

class WindowFaultTest : public GraphicsTest {
 protected:
  // Conventional memory and the ROMs, all but the video window, the BIOS
  // data area (the clock runs on) and the scratch buffer the glyphs are
  // read into.
  std::vector<uint8_t> memory_outside_video() {
    std::vector<uint8_t> bytes;
    for (uint32_t at = 0; at < host::Memory::kSize; ++at) {
      const bool bda = at >= 0x400 && at < 0x500;
      const bool scratch = at >= host::EmulatedPc::kScratchSegment * 16u && at < host::EmulatedPc::kResidentSegment * 16u;
      const bool video = at >= host::Memory::kVideoBegin && at < host::Memory::kVideoEnd;
      if (!bda && !scratch && !video) bytes.push_back(*pc().memory().ram(at));
    }
    return bytes;
  }
};

TEST_F(WindowFaultTest, DrawingThroughAFaultyWindowStaysInVideoMemory) {
  if (!graphics_test::put_font_files(drive_c.path())) GTEST_SKIP() << "this build made no glyph files";
  for (const uint16_t mode : std::initializer_list<uint16_t>{0x101, 0x107}) {
    for (const FaultCase& k : kFaults) {
      SCOPED_TRACE(testing::Message() << std::hex << mode << " " << k.name);
      host::VesaOptions vesa;
      vesa.window_fault = k.fault;
      vesa.granularity_kb = k.granularity_kb;
      vesa.windows = k.windows;
      vesa.window_function = k.window_function;
      start_in(mode, vesa);
      const int font15 = graphics_test::open_font(*machine, graphics::kFont15);
      const int font24 = graphics_test::open_font(*machine, graphics::kFont24);
      const std::vector<uint8_t> before = memory_outside_video();

      graphics_test::draw_picture(c(), font15, font24);
      EXPECT_TRUE(memory_outside_video() == before) << "conventional memory changed";

      const host::Vga& vga = pc().vga();
      uint32_t lit_in_first_window = 0, lit_beyond = 0;
      for (uint32_t at = 0; at < vga.memory_bytes(); ++at)
        if (vga.memory_byte(at) != 0) ++(at < 0x10000 ? lit_in_first_window : lit_beyond);
      if (k.fault == host::WindowFault::Refuses) {
        // The window never left the start of video memory: all of the
        // picture piled up in its first 64 KB.
        EXPECT_GT(lit_in_first_window, 0u);
        EXPECT_EQ(lit_beyond, 0u);
      } else {
        // Past the end nothing answers: every write was lost.
        EXPECT_EQ(lit_in_first_window + lit_beyond, 0u);
      }

      // The PC works on: back to text mode, and the BIOS writes there.
      ASSERT_EQ(SET_VIDEO(c(), 3), 0);
      int10(0x0E41);
      EXPECT_EQ(pc().text_screen().at(0, 0).ch, 'A');
    }
  }
}

}  // namespace
