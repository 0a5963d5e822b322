// The VESA BIOS's information calls and mode set: the controller block and
// its mode list, the mode information block of each kind of mode, the
// statuses of refused modes, and a PC without a VESA BIOS.
#include <algorithm>
#include <string>

#include "host/pc/bios/vesa_mode_info.h"
#include "video_fixture.h"

namespace host::testing {
namespace {

using namespace mode_info;

// Calls the AH=4Fh functions of INT 10h and checks the status in AX, the blocks written to memory
// and the mode left on the screen. vbe_block() returns a block as bytes; word() and far() pick
// fields from it, and peek() follows the far pointers into the PC's memory. AX=004Fh means
// success, 014Fh a failed call and 024Fh a mode this hardware setup cannot give. Tests that need
// other settings go through restart() before they make their calls.
class VesaBiosTest : public VideoTest {
 protected:
  // Stops after 80 characters, so a pointer to something that is no string still ends.
  std::string c_string(pc::FarPtr at) {
    std::string s;
    for (uint16_t i = 0; i < 80; ++i) {
      const uint8_t ch = peek((at + i).linear());
      if (ch == 0) break;
      s.push_back(static_cast<char>(ch));
    }
    return s;
  }
  // Offset 14 of the controller block holds a far pointer to the mode numbers, stored low byte
  // first and ended by FFFFh. The size limit ends the loop when that end mark is absent.
  std::vector<uint16_t> mode_list(const std::vector<uint8_t>& info) {
    std::vector<uint16_t> modes;
    const pc::FarPtr list = far(info, 14);
    for (uint16_t i = 0;; i = static_cast<uint16_t>(i + 2)) {
      const uint16_t m = static_cast<uint16_t>(peek((list + i).linear()) | peek((list + i + 1).linear()) << 8);
      if (m == 0xFFFF || modes.size() > 200) break;
      modes.push_back(m);
    }
    return modes;
  }
  // Expects success even for a mode that is unsupported, since such a mode is still described. Use
  // int10() directly where the call itself should fail.
  std::vector<uint8_t> mode_info(uint16_t mode) {
    pc::Regs r;
    auto block = vbe_block(0x4F01, mode, 256, &r);
    EXPECT_EQ(r.ax, 0x004F) << std::hex << mode;
    return block;
  }
};

TEST_F(VesaBiosTest, ControllerInformationNamesTheBiosAndListsEveryMode) {
  pc::Regs r;
  const auto info = vbe_block(0x4F00, 0, 256, &r);
  EXPECT_EQ(r.ax, 0x004F);
  EXPECT_EQ(std::string(info.begin(), info.begin() + 4), "VESA");
  // The version has its major number in the high byte: 0200h is 2.0.
  EXPECT_EQ(word(info, 4), 0x0200);
  EXPECT_FALSE(c_string(far(info, 6)).empty());
  EXPECT_EQ(word(info, 18), 64);  // 4 MB in 64 KB blocks
  std::vector<uint16_t> all;
  // The comparison covers the order too: 28 modes, rising from 100h to 11Bh.
  for (uint16_t m = 0x100; m <= 0x11B; ++m) all.push_back(m);
  EXPECT_EQ(mode_list(info), all);
  // The list and strings live in ROM: a program cannot overwrite them.
  const pc::FarPtr list = far(info, 14);
  poke(list.linear(), 0x55);
  // The first byte of the list is the low byte of 0100h, so it must still read 00h and not 55h.
  EXPECT_EQ(peek(list.linear()), 0x00);
}

TEST_F(VesaBiosTest, AVersion2CallerAskingWithVbe2GetsTheVendorStrings) {
  // A caller asks for the longer version 2 block by putting "VBE2" into the buffer before the
  // call.
  write({kBufferSeg, 0}, {'V', 'B', 'E', '2'});
  // The EEh filling of the second half shows afterwards whether the BIOS wrote there.
  write({kBufferSeg, 256}, std::vector<uint8_t>(256, 0xEE));
  const auto info = vbe_block(0x4F00, 0, 512);
  EXPECT_EQ(std::string(info.begin(), info.begin() + 4), "VESA");
  // Offsets 22 and 26 point to the vendor and product names, which belong to the version 2 block.
  EXPECT_FALSE(c_string(far(info, 22)).empty());
  EXPECT_FALSE(c_string(far(info, 26)).empty());
  EXPECT_EQ(info[300], 0x00);  // the whole 512 bytes are the BIOS's

  // A version 1.2 BIOS fills 256 bytes whatever the caller asked.
  restart([](PcConfig& c) { c.vesa_options.version = 0x0102; });
  write({kBufferSeg, 0}, {'V', 'B', 'E', '2'});
  write({kBufferSeg, 256}, std::vector<uint8_t>(256, 0xEE));
  const auto old = vbe_block(0x4F00, 0, 512);
  EXPECT_EQ(word(old, 4), 0x0102);
  // Byte 300 lies past the first 256, so the filling must survive.
  EXPECT_EQ(old[300], 0xEE);
}

// x and y count pixels in graphics modes and characters in text modes, as in 132 by 43 for mode
// 10Ah.
struct InfoCase {
  uint16_t mode;
  uint16_t attributes;  // ModeAttributes
  uint16_t bytes_per_line, x, y;
  uint8_t char_w, char_h, planes, bits, model;
  uint16_t segment;
};

TEST_F(VesaBiosTest, ModeInformationDescribesEachKindOfMode) {
  constexpr uint16_t kGraphicsMode = kSupported | kExtendedInfo | kBiosOutput | kColour | kGraphics;
  // Bytes per line follow from the layout: 800 pixels at one bit in each plane make 100, 132
  // characters with attributes 264, 1280 pixels of three bytes 3840, and 320 pixels of two bits
  // 80. The direct colour rows lack kBiosOutput, the text rows kGraphics.
  const InfoCase cases[] = {
      {0x101, kGraphicsMode, 640, 640, 480, 8, 16, 1, 8, kPackedPixel, 0xA000},
      {0x107, kGraphicsMode, 1280, 1280, 1024, 8, 16, 1, 8, kPackedPixel, 0xA000},
      {0x102, kGraphicsMode, 100, 800, 600, 8, 16, 4, 4, kPlanar, 0xA000},
      {0x108, kSupported | kExtendedInfo | kBiosOutput | kColour, 160, 80, 60, 9, 8, 4, 4, kText, 0xB800},
      {0x10A, kSupported | kExtendedInfo | kBiosOutput | kColour, 264, 132, 43, 8, 8, 4, 4, kText, 0xB800},
      {0x10E, kSupported | kExtendedInfo | kColour | kGraphics, 640, 320, 200, 8, 8, 1, 16, kDirectColour, 0xA000},
      {0x11B, kSupported | kExtendedInfo | kColour | kGraphics, 3840, 1280, 1024, 8, 16, 1, 24, kDirectColour, 0xA000},
      {0x13, kGraphicsMode, 320, 320, 200, 8, 8, 1, 8, kPackedPixel, 0xA000},
      {0x04, kGraphicsMode, 80, 320, 200, 8, 8, 1, 2, kCga, 0xB800},
  };
  for (const InfoCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.mode);
    const auto b = mode_info(k.mode);
    EXPECT_EQ(word(b, kModeAttributes), k.attributes);
    EXPECT_EQ(word(b, kBytesPerScanLine), k.bytes_per_line);
    EXPECT_EQ(word(b, kXResolution), k.x);
    EXPECT_EQ(word(b, kYResolution), k.y);
    EXPECT_EQ(b[kXCharSize], k.char_w);
    EXPECT_EQ(b[kYCharSize], k.char_h);
    EXPECT_EQ(b[kNumberOfPlanes], k.planes);
    EXPECT_EQ(b[kBitsPerPixel], k.bits);
    EXPECT_EQ(b[kMemoryModel], k.model);
    EXPECT_EQ(word(b, kWinASegment), k.segment);
    // 07h says that window A exists and can be read and written; 00h says that there is no window
    // B.
    EXPECT_EQ(b[kWinAAttributes], 0x07);
    EXPECT_EQ(b[kWinBAttributes], 0x00);
    // The text and CGA rows, at B800h, are left out of the 64 KB window checks.
    if (k.segment == 0xA000) {
      EXPECT_EQ(word(b, kWinGranularity), 64);
      EXPECT_EQ(word(b, kWinSize), 64);
    }
    EXPECT_EQ(far(b, kWinFuncPtr), (pc::FarPtr{0xC000, 0x0100}));
  }
}

TEST_F(VesaBiosTest, DirectColourModesGiveTheirColourFields) {
  struct Case {
    uint16_t mode;
    uint8_t fields[8];  // red size, position, green, blue, reserved
  };
  // Each pair is a field's width and its lowest bit. Mode 110h has 5 bits a colour and one
  // reserved bit at 15; mode 111h gives that bit to green, which moves red up to bit 11.
  const Case cases[] = {{0x110, {5, 10, 5, 5, 5, 0, 1, 15}}, {0x111, {5, 11, 6, 5, 5, 0, 0, 0}}, {0x112, {8, 16, 8, 8, 8, 0, 0, 0}}};
  for (const Case& k : cases) {
    const auto b = mode_info(k.mode);
    EXPECT_TRUE(std::equal(k.fields, k.fields + 8, b.begin() + kRedMaskSize)) << std::hex << k.mode;
  }
}

TEST_F(VesaBiosTest, WindowsAndGranularityFollowTheRunsChoice) {
  struct Case {
    VesaWindows windows;
    uint16_t granularity_kb;
    uint8_t a, b;
    uint16_t a_seg, b_seg;
  };
  // 03h is a window for reading and 05h one for writing, so the third case has both at A000h with
  // separate duties. An absent window has attributes and segment 0.
  const Case cases[] = {
      {VesaWindows::A, 4, 0x07, 0x00, 0xA000, 0x0000},
      {VesaWindows::B, 64, 0x00, 0x07, 0x0000, 0xA000},
      {VesaWindows::ReadAWriteB, 16, 0x03, 0x05, 0xA000, 0xA000},
      {VesaWindows::A, 3, 0x07, 0x00, 0xA000, 0x0000},  // not a power of two: 64
  };
  for (const Case& k : cases) {
    restart([&](PcConfig& c) {
      c.vesa_options.windows = k.windows;
      c.vesa_options.granularity_kb = k.granularity_kb;
    });
    const auto b = mode_info(0x105);
    SCOPED_TRACE(k.granularity_kb);
    EXPECT_EQ(b[kWinAAttributes], k.a);
    EXPECT_EQ(b[kWinBAttributes], k.b);
    EXPECT_EQ(word(b, kWinASegment), k.a_seg);
    EXPECT_EQ(word(b, kWinBSegment), k.b_seg);
    EXPECT_EQ(word(b, kWinGranularity), k.granularity_kb == 3 ? 64 : k.granularity_kb);
  }
  restart([](PcConfig& c) { c.vesa_options.window_function = false; });
  // With the window function switched off the pointer is null, so a program must switch banks
  // through the interrupt.
  EXPECT_TRUE(far(mode_info(0x101), kWinFuncPtr).is_null());
}

TEST_F(VesaBiosTest, RefusedModesReturnTheirStatusAndChangeNothing) {
  struct Case {
    const char* why;
    uint16_t bx;
    uint16_t status;
    std::function<void(PcConfig&)> setup;
  };
  // Bits above the mode number matter: 4101h is 101h with bit 14, the request for a linear frame
  // buffer, and 8101h is 101h with bit 15, which asks to keep video memory. An unknown or unlisted
  // mode gives 014Fh; one that exists but is refused or too large gives 024Fh.
  const Case cases[] = {
      {"no such mode", 0x120, 0x014F, {}},
      {"no such standard mode", 0x0B, 0x014F, {}},
      {"a linear frame buffer", 0x4101, 0x014F, {}},
      {"reserved bits", 0x0301, 0x014F, {}},
      {"not on the smaller list", 0x105, 0x014F, [](PcConfig& c) { c.vesa_options.modes = {0x101, 0x103}; }},
      {"more than video memory", 0x11B, 0x024F, [](PcConfig& c) { c.video_memory_kb = 1024; }},
      {"refused by the card", 0x101, 0x024F, [](PcConfig& c) { c.vesa_options.refused = {0x107, 0x101}; }},
      {"kept memory, refused all the same", 0x8101, 0x024F, [](PcConfig& c) { c.vesa_options.refused = {0x101}; }},
      {"a standard mode refused", 0x13, 0x024F, [](PcConfig& c) { c.vesa_options.refused = {0x13}; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    restart(k.setup);
    int10(0x0E41);  // 'A' at the top left of mode 3
    EXPECT_EQ(vbe_set(k.bx), k.status);
    EXPECT_EQ(bda8(0x49), 0x03);
    // The letter still being there shows that the refused call did not clear the screen on its way
    // out.
    EXPECT_EQ(pc().text_screen().at(0, 0).ch, 'A');
  }
}

TEST_F(VesaBiosTest, ASmallerModeListIsWhatTheBiosOffers) {
  restart([](PcConfig& c) { c.vesa_options.modes = {0x103, 0x101}; });
  // The settings name 103h first, but the list comes back in rising order.
  EXPECT_EQ(mode_list(vbe_block(0x4F00, 0, 256)), (std::vector<uint16_t>{0x101, 0x103}));
  EXPECT_EQ(vbe_set(0x101), 0x004F);
  // Mode 105h goes in CX. It is not on the list, so even asking about it fails.
  EXPECT_EQ(int10(0x4F01, 0, 0x105, 0, kBufferSeg, 0).ax, 0x014F);
  EXPECT_EQ(vbe_set(0x13), 0x004F);  // the standard modes are always there

  // 2 MB hold 1280x1024 in 256 colours but not 1024x768 in 24 bits.
  restart([](PcConfig& c) { c.video_memory_kb = 2048; });
  const auto listed = mode_list(vbe_block(0x4F00, 0, 256));
  // 1280 * 1024 is 1,310,720 bytes and fits in the 2,097,152 there are; 1024 * 768 * 3 is
  // 2,359,296 and does not.
  EXPECT_NE(std::find(listed.begin(), listed.end(), 0x107), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), 0x118), listed.end());
  // Mode 11Bh is too large as well. Its information call still succeeds, but the supported bit is
  // clear.
  EXPECT_EQ(word(mode_info(0x11B), kModeAttributes) & kSupported, 0);
}

// A refused mode stays on the list and is described, as unsupported; the
// modes beside it are untouched, and AH=00h still sets a refused standard mode.
TEST_F(VesaBiosTest, ARefusedModeIsListedAndDescribedAsUnsupported) {
  restart([](PcConfig& c) { c.vesa_options.refused = {0x101, 0x13}; });
  const auto listed = mode_list(vbe_block(0x4F00, 0, 256));
  EXPECT_NE(std::find(listed.begin(), listed.end(), 0x101), listed.end());
  EXPECT_EQ(word(mode_info(0x101), kModeAttributes) & kSupported, 0);
  EXPECT_EQ(word(mode_info(0x103), kModeAttributes) & kSupported, kSupported);
  EXPECT_EQ(word(mode_info(0x13), kModeAttributes) & kSupported, 0);
  EXPECT_EQ(vbe_set(0x103), 0x004F);
  // The refusal holds for the VESA mode set; the plain one goes through, and 40:49 shows the new
  // mode.
  int10(0x0013);
  EXPECT_EQ(bda8(0x49), 0x13);
}

TEST_F(VesaBiosTest, WithoutAVesaBiosEveryCallComesBackUnchanged) {
  restart([](PcConfig& c) { c.vesa = false; });
  for (uint16_t ax : std::initializer_list<uint16_t>{0x4F00, 0x4F01, 0x4F02, 0x4F03, 0x4F05}) {
    // BX=0101h would be a valid mode for 4F02h, so a call that was acted on would show in the mode
    // byte at 40:49. AX coming back unchanged, not as 004Fh, is how a program learns there is no
    // VESA BIOS.
    const pc::Regs r = int10(ax, 0x0101, 0x0101, 0, kBufferSeg, 0);
    EXPECT_EQ(r.ax, ax);
    EXPECT_EQ(r.bx, 0x0101);
  }
  EXPECT_EQ(bda8(0x49), 0x03);
  // The buffer still holds zeros, so no information block was written either.
  EXPECT_EQ(read({kBufferSeg, 0}, 4), std::vector<uint8_t>(4, 0));
}

}  // namespace
}  // namespace host::testing
