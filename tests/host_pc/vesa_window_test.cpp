// Banked video memory: the window at A000h moved by AX=4F05h and by a far
// call to the window function, with 4 KB and 64 KB granularity; window B
// alone; a read window and a write window; no window function.
#include "host/pc/bios/vesa_mode_info.h"
#include "host/pc/video/svga_ports.h"
#include "video_fixture.h"

namespace host::testing {
namespace {

constexpr uint32_t kWindow = 0xA0000;

class WindowTest : public VideoTest {
 protected:
  void start(uint16_t granularity_kb, VesaWindows windows = VesaWindows::A, bool function = true,
             WindowFault fault = WindowFault::NoFault) {
    restart([&](PcConfig& c) {
      c.vesa_options.granularity_kb = granularity_kb;
      c.vesa_options.windows = windows;
      c.vesa_options.window_function = function;
      c.vesa_options.window_fault = fault;
    });
    ASSERT_EQ(vbe_set(0x101), 0x004F);
    const auto info = vbe_block(0x4F01, 0x101, 256);
    window_function_ = far(info, mode_info::kWinFuncPtr);
  }
  uint16_t move_by_bios(uint8_t window, uint16_t position) { return int10(0x4F05, window, 0, position).ax; }
  uint16_t move_by_call(uint8_t window, uint16_t position) {
    pc::Regs r;
    r.ax = 0x4F05;
    r.bx = window;
    r.dx = position;
    pc().far_call(window_function_, r);
    return r.ax;
  }
  uint16_t position(uint8_t window) { return int10(0x4F05, static_cast<uint16_t>(0x0100 | window)).dx; }

  pc::FarPtr window_function_;
};

struct BankCase {
  uint16_t granularity_kb;
  bool by_call;
};

class BankBoundaryTest : public WindowTest, public ::testing::WithParamInterface<BankCase> {};

// A byte at the end of one bank and one at the start of the next land
// next to each other in video memory and on the screen.
TEST_P(BankBoundaryTest, BytesEitherSideOfABankBoundaryLandSideBySide) {
  const BankCase k = GetParam();
  start(k.granularity_kb);
  const uint32_t granularity = k.granularity_kb * 1024u;
  const uint32_t boundary = 3 * granularity;  // bank 3 begins here
  auto move = [&](uint16_t bank) {
    if (k.by_call)
      move_by_call(0, bank);
    else
      ASSERT_EQ(move_by_bios(0, bank), 0x004F);
  };
  move(2);
  poke(kWindow + granularity - 1, 0x21);
  move(3);
  poke(kWindow, 0x22);
  EXPECT_EQ(position(0), 3);

  EXPECT_EQ(vga().memory_byte(boundary - 1), 0x21);
  EXPECT_EQ(vga().memory_byte(boundary), 0x22);
  const Frame f = pc().frame();
  const int x = static_cast<int>(boundary % 640), y = static_cast<int>(boundary / 640);
  EXPECT_EQ(pixel(f, x, y), dac_rgb(0x22));
  EXPECT_EQ(x > 0 ? pixel(f, x - 1, y) : pixel(f, 639, y - 1), dac_rgb(0x21));
  // The window reads back what it shows.
  EXPECT_EQ(peek(kWindow), 0x22);
  move(2);
  EXPECT_EQ(peek(kWindow + granularity - 1), 0x21);
}

INSTANTIATE_TEST_SUITE_P(Granularity, BankBoundaryTest,
                         ::testing::Values(BankCase{4, false}, BankCase{4, true}, BankCase{64, false}, BankCase{64, true}),
                         [](const auto& case_info) {
                           return std::to_string(case_info.param.granularity_kb) + "kb_" +
                                  (case_info.param.by_call ? "window_function" : "int10");
                         });

TEST_F(WindowTest, TheWindowFunctionAnswersAsTheBiosCallDoes) {
  start(4);
  pc::Regs r;
  r.bx = 0x0000;
  r.dx = 17;
  pc().far_call(window_function_, r);
  EXPECT_EQ(r.ax, 0x004F);
  r = pc::Regs{};
  r.bx = 0x0100;
  pc().far_call(window_function_, r);
  EXPECT_EQ(r.dx, 17);
  // Any other address returns at once.
  r = pc::Regs{};
  r.bx = 0x0000;
  r.dx = 1;
  pc().far_call(window_function_ + 1, r);
  EXPECT_EQ(position(0), 17);
}

TEST_F(WindowTest, WindowBAloneReadsAndWrites) {
  start(64, VesaWindows::B);
  EXPECT_EQ(move_by_bios(0, 1), 0x014F);  // there is no window A
  EXPECT_EQ(move_by_bios(1, 1), 0x004F);
  poke(kWindow + 5, 0x33);
  EXPECT_EQ(vga().memory_byte(0x10005), 0x33);
  EXPECT_EQ(peek(kWindow + 5), 0x33);
  move_by_call(1, 0);
  EXPECT_EQ(peek(kWindow + 5), 0x00);
}

TEST_F(WindowTest, AReadWindowAndAWriteWindowMoveApart) {
  start(4, VesaWindows::ReadAWriteB);
  ASSERT_EQ(move_by_bios(1, 5), 0x004F);  // writes land in bank 5
  poke(kWindow + 7, 0x44);
  EXPECT_EQ(vga().memory_byte(5 * 4096 + 7), 0x44);
  EXPECT_EQ(peek(kWindow + 7), 0x00);     // reads still from bank 0
  ASSERT_EQ(move_by_bios(0, 5), 0x004F);
  EXPECT_EQ(peek(kWindow + 7), 0x44);
}

TEST_F(WindowTest, WithoutAWindowFunctionOnlyTheBiosCallMovesTheWindow) {
  start(4, VesaWindows::A, false);
  EXPECT_TRUE(window_function_.is_null());
  move_by_call(0, 9);
  EXPECT_EQ(position(0), 0);
  EXPECT_EQ(move_by_bios(0, 9), 0x004F);
  EXPECT_EQ(position(0), 9);
}

TEST_F(WindowTest, APositionPastVideoMemoryIsRefused) {
  start(64);
  EXPECT_EQ(move_by_bios(0, 63), 0x004F);  // the last 64 KB of 4 MB
  EXPECT_EQ(move_by_bios(0, 64), 0x014F);
  EXPECT_EQ(position(0), 63);
  // A planar mode's window runs over one plane's 1 MB.
  ASSERT_EQ(vbe_set(0x102), 0x004F);
  EXPECT_EQ(move_by_bios(0, 15), 0x004F);
  EXPECT_EQ(move_by_bios(0, 16), 0x014F);
  EXPECT_EQ(position(0), 15);
  ASSERT_EQ(vbe_set(0x101), 0x004F);
  EXPECT_EQ(int10(0x4F05, 0x0200).ax, 0x014F);  // neither set nor get
}

// A window base past the end of video memory, as a program can set it
// through the extension registers: nothing answers there, and nothing of
// video memory is reached by wrapping around.
TEST_F(WindowTest, AWindowPastVideoMemoryReadsFloatingAndDropsWrites) {
  struct Case {
    const char* what;
    uint16_t window_kb;  // where window A starts
    uint32_t offset;     // the byte of the window written and read
    bool reaches_memory;
  };
  // 4 MB of video memory: 4096 KB is the first byte past it.
  const Case cases[] = {
      {"wholly past", 4096, 0x10, false},
      {"far past", 0x8000, 0x10, false},
      {"straddling, the part inside", 4096 - 4, 0x0FFF, true},
      {"straddling, the part past", 4096 - 4, 0x1000, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start(4);
    svga::set_window_kb(vga(), 0, k.window_kb);
    poke(kWindow + k.offset, 0x5A);
    write(pc::FarPtr{0xA000, static_cast<uint16_t>(k.offset)}, {0x5A});  // and by a block copy
    const uint32_t address = k.window_kb * 1024u + k.offset;
    if (k.reaches_memory) {
      EXPECT_EQ(vga().memory_byte(address), 0x5A);
      EXPECT_EQ(peek(kWindow + k.offset), 0x5A);
    } else {
      for (uint32_t at = 0; at < vga().memory_bytes(); ++at)
        if (vga().memory_byte(at) != 0) FAIL() << "video memory written at " << at;
      EXPECT_EQ(peek(kWindow + k.offset), 0xFF);
      EXPECT_EQ(read(pc::FarPtr{0xA000, static_cast<uint16_t>(k.offset)}, 2), (std::vector<uint8_t>{0xFF, 0xFF}));
    }
  }
}

// Cards whose window positioning goes wrong, through the function and the
// BIOS call alike: one refuses every move, one moves past video memory.
TEST_F(WindowTest, AFaultyWindowPositioningKeepsToItsFault) {
  for (const bool by_call : {false, true}) {
    SCOPED_TRACE(by_call ? "window function" : "AX=4F05h");
    auto move = [&](uint16_t bank) { return by_call ? move_by_call(0, bank) : move_by_bios(0, bank); };

    start(64, VesaWindows::A, true, WindowFault::Refuses);
    EXPECT_EQ(move(3), 0x014F);
    EXPECT_EQ(position(0), 0);

    start(64, VesaWindows::A, true, WindowFault::PastMemory);
    EXPECT_EQ(move(3), 0x004F);
    EXPECT_GE(svga::window_kb(vga(), 0), vga().memory_bytes() / 1024);
    poke(kWindow, 0x77);
    EXPECT_EQ(peek(kWindow), 0xFF);
  }
}

TEST_F(WindowTest, BiosOutputLeavesTheProgramsWindowWhereItWas) {
  start(4);
  ASSERT_EQ(move_by_bios(0, 42), 0x004F);
  int10(0x0200, 0, 0, 0x1D4F);  // the last cell of the screen, far in video memory
  int10(0x0941, 0x000F, 1);
  int10(0x0C0E, 0, 639, 479);
  EXPECT_EQ(position(0), 42);
  const Frame f = pc().frame();
  EXPECT_EQ(pixel(f, 639, 479), dac_rgb(0x0E));
}

TEST_F(WindowTest, BlockCopiesStopAtTheEndOfTheWindow) {
  start(4);
  ASSERT_EQ(move_by_bios(0, 16), 0x004F);  // the window shows 64 KB on
  std::vector<uint8_t> bytes(32);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0x80 + i);
  write(pc::FarPtr{0xA000, 0xFFF0}, bytes);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(vga().memory_byte(0x10000 + 0xFFF0 + i), 0x80 + i) << i;
  EXPECT_EQ(vga().memory_byte(0x20000), 0x00);  // past A000:FFFF is not video memory of this mode
  auto back = read(pc::FarPtr{0xA000, 0xFFF0}, 16);
  EXPECT_EQ(back, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16));
}

TEST_F(WindowTest, BlockCopiesInPlanarModesGoThroughTheMapMask) {
  start(64);
  ASSERT_EQ(vbe_set(0x102), 0x004F);
  pc().out8(0x3C4, 0x02);
  pc().out8(0x3C5, 0x04);  // plane 2 only
  write(pc::FarPtr{0xA000, 0x0010}, {0xFF, 0x0F});
  EXPECT_EQ(vga().plane_byte(2, 0x10), 0xFF);
  EXPECT_EQ(vga().plane_byte(0, 0x10), 0x00);
  EXPECT_EQ(vga().plane_byte(2, 0x11), 0x0F);
}

}  // namespace
}  // namespace host::testing
