// The VESA modes: 256-colour, planar 16-colour, direct-colour and text
// modes beyond the VGA's own, their registers made from their geometry.
#include "host/pc/bios/video_modes.h"

namespace host {

namespace {

using Crtc = std::array<uint8_t, 25>;

// The VESA modes keep BIOS numbers 40h-5Bh at 0040:0049h, clear of every
// standard mode, so a program (or a driver) that reads the byte sees that
// a mode beyond the standard ones is in force.
constexpr uint8_t kFirstVesaBiosNumber = 0x40;

// Display timing is of no consequence here; what counts is the display end
// (characters across, scan lines down), the scan lines of a character row,
// the row offset, doubleword/byte addressing and the cursor lines.
constexpr Crtc make_crtc(int chars, int lines, uint8_t max_scan, uint8_t offset, uint8_t underline, uint8_t mode_control,
                         uint8_t cursor_start, uint8_t cursor_end) {
  // Vertical positions count from 0, so 600 lines end at 599. The tallest modes here, of 1024
  // lines, end at 1023, the last value that the ten bits of the display end can hold.
  const int display_end = lines - 1;
  const int total = lines + 40;
  const int retrace = lines + 10;
  const int total_chars = chars + chars / 4;
  Crtc r{};
  r[0x00] = static_cast<uint8_t>(total_chars - 5);
  r[0x01] = static_cast<uint8_t>(chars - 1);
  r[0x02] = static_cast<uint8_t>(chars);
  // The end of horizontal blanking is split: its low five bits go here, the sixth into bit 7 of
  // register 05h. 100 characters give a total of 125, and 123 (7Bh) puts 1Bh here and sets that
  // bit.
  r[0x03] = static_cast<uint8_t>(0x80 | ((total_chars - 2) & 0x1F));
  r[0x04] = static_cast<uint8_t>(chars + 4);
  r[0x05] = static_cast<uint8_t>((((total_chars - 2) & 0x20) << 2) | ((chars + 12) & 0x1F));
  r[0x06] = static_cast<uint8_t>(total);
  // Bits 8 and 9 of the vertical values, whose low eight bits are in registers 06h, 10h, 12h and
  // 15h. For 600 lines, total 640, display end 599 and retrace 610 each have bit 9 set and bit 8
  // clear, which with the fixed 10h makes F0h.
  r[0x07] = static_cast<uint8_t>(((total >> 8) & 1) | (((display_end >> 8) & 1) << 1) | (((retrace >> 8) & 1) << 2) |
                                 (((display_end >> 8) & 1) << 3) | 0x10 | (((total >> 9) & 1) << 5) |
                                 (((display_end >> 9) & 1) << 6) | (((retrace >> 9) & 1) << 7));
  // max_scan shares this byte with bit 9 of the blanking start and of the line compare, so it must
  // stay below 32; the callers pass 0 or a character height less one.
  r[0x09] = static_cast<uint8_t>(0x40 | (((display_end >> 9) & 1) << 5) | max_scan);
  r[0x0A] = cursor_start;
  r[0x0B] = cursor_end;
  r[0x10] = static_cast<uint8_t>(retrace);
  // On a VGA, bit 7 write-protects registers 00h-07h, so a program must clear it before it changes
  // the horizontal timing.
  r[0x11] = 0x8C;
  r[0x12] = static_cast<uint8_t>(display_end);
  r[0x13] = offset;
  r[0x14] = underline;
  r[0x15] = static_cast<uint8_t>(display_end);
  r[0x16] = static_cast<uint8_t>(total - 1);
  r[0x17] = mode_control;
  // With the 10h in register 07h and the 40h in register 09h, the line compare is 3FFh, the
  // highest it can be, so no split screen begins inside the picture.
  r[0x18] = 0xFF;
  return r;
}

constexpr std::array<uint8_t, 21> kAttributeEga{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
                                                0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x01, 0x00, 0x0F, 0x00, 0x00};
// Differs from kAttributeEga only in the mode control (index 10h) and the pixel panning (index
// 13h); the sixteen palette entries are the same.
constexpr std::array<uint8_t, 21> kAttributeText{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
                                                 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00};
constexpr std::array<uint8_t, 21> kAttribute256{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
                                                0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00};

// Takes numbers from 100h on: 100h becomes 40h and 11Bh becomes 5Bh. Above 1BFh the result would
// no longer fit the byte.
constexpr uint8_t bios_number(uint16_t number) { return static_cast<uint8_t>(kFirstVesaBiosNumber + (number - 0x100)); }

// The BIOS's text in graphics modes: 8x8 characters on 200 lines, 8x16 above.
constexpr VideoMode graphics(uint16_t number, ModeKind kind, uint16_t width, uint16_t height, uint8_t bpp) {
  const uint8_t char_height = height <= 200 ? 8 : 16;
  // Planar lines count the bytes in one plane, 800 / 8 = 100. Otherwise the bits of a pixel are
  // rounded up to whole bytes: 15 bits take 2, so 640 pixels take 1280 bytes.
  const uint16_t bytes_per_line = static_cast<uint16_t>(kind == ModeKind::Planar ? width / 8 : width * ((bpp + 7) / 8));
  // Planar has to be tested first: its 4 bits match none of the depths below and would end up as
  // Direct24.
  const DisplayFormat format = kind == ModeKind::Planar ? DisplayFormat::Vga
                               : bpp == 8               ? DisplayFormat::Packed8
                               : bpp == 15              ? DisplayFormat::Direct15
                               : bpp == 16              ? DisplayFormat::Direct16
                                                        : DisplayFormat::Direct24;
  const bool planar = kind == ModeKind::Planar;
  // Rows are rounded down: 600 lines of 16-line characters give 37 rows and leave 8 lines over.
  // The row offset is counted in larger units than bytes_per_line, 800 / 16 = 50 for a planar mode
  // and 640 / 8 = 80 for a 256-colour one, and is held to 255 because the register is a byte.
  return {.number = number, .bios_number = bios_number(number), .kind = kind, .monochrome = false, .width = width,
          .height = height, .columns = static_cast<uint8_t>(width / 8), .rows = static_cast<uint8_t>(height / char_height),
          .char_height = char_height, .char_width = 8, .bits_per_pixel = bpp, .bytes_per_line = bytes_per_line,
          .page_size = 0, .pages = 1, .memory = 0xA0000, .dac = planar ? ModeDac::Ega : ModeDac::Full256, .format = format,
          .linear_access = !planar, .misc = 0xE3, .sequencer = {0x01, 0x0F, 0x00, static_cast<uint8_t>(planar ? 0x06 : 0x0E)},
          .crtc = make_crtc(width / 8, height, 0, static_cast<uint8_t>(planar ? width / 16 : width / 8 > 255 ? 255 : width / 8),
                            planar ? 0x00 : 0x40, 0xE3, 0x20, 0x00),
          .graphics = {0x00, 0x00, 0x00, 0x00, 0x00, static_cast<uint8_t>(planar ? 0x00 : 0x40), 0x05, 0x0F, 0xFF},
          .attribute = planar ? kAttributeEga : kAttribute256, .cga_mode_control = 0x29, .cursor_shape = 0x0607};
}

constexpr VideoMode text(uint16_t number, uint8_t columns, uint8_t rows, uint8_t char_height, uint8_t char_width,
                         uint16_t lines) {
  // Two bytes a cell, rounded up to a multiple of 256: 132 x 25 takes 6600 bytes, so a page is
  // 6656 and four whole pages fit the 32 KB (8000h) divided below.
  const uint16_t page = static_cast<uint16_t>((columns * rows * 2 + 0xFF) & ~0xFF);
  // The height comes from `lines`, not from the rows, because the two can differ: 43 rows of 8
  // lines cover 344 of 350. The cursor takes the last two lines of a character, 14 and 15 when it
  // is 16 high, and only 9-dot characters clear the first bit of the sequencer's clocking mode.
  return {.number = number, .bios_number = bios_number(number), .kind = ModeKind::Text, .monochrome = false,
          .width = static_cast<uint16_t>(columns * char_width), .height = lines, .columns = columns, .rows = rows,
          .char_height = char_height, .char_width = char_width, .bits_per_pixel = 4,
          .bytes_per_line = static_cast<uint16_t>(columns * 2), .page_size = page,
          .pages = static_cast<uint8_t>(0x8000 / page), .memory = 0xB8000, .dac = ModeDac::Ega,
          .format = DisplayFormat::Vga, .linear_access = false, .misc = 0x67,
          .sequencer = {static_cast<uint8_t>(char_width == 9 ? 0x00 : 0x01), 0x03, 0x00, 0x02},
          .crtc = make_crtc(columns, lines, static_cast<uint8_t>(char_height - 1), static_cast<uint8_t>(columns / 2), 0x1F,
                            0xA3, static_cast<uint8_t>(char_height - 2), static_cast<uint8_t>(char_height - 1)),
          .graphics = {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF}, .attribute = kAttributeText,
          .cga_mode_control = 0x29, .cursor_shape = 0x0607};
}

// Kept in ascending order, since VesaBios builds its mode list by walking this table and promises
// number order. The size must grow with the table: with too few entries, the rest would be empty
// modes numbered 0 unless VideoMode has other defaults.
constexpr std::array<VideoMode, 28> kVesaModes{{
    graphics(0x100, ModeKind::Packed8, 640, 400, 8),
    graphics(0x101, ModeKind::Packed8, 640, 480, 8),
    graphics(0x102, ModeKind::Planar, 800, 600, 4),
    graphics(0x103, ModeKind::Packed8, 800, 600, 8),
    graphics(0x104, ModeKind::Planar, 1024, 768, 4),
    graphics(0x105, ModeKind::Packed8, 1024, 768, 8),
    graphics(0x106, ModeKind::Planar, 1280, 1024, 4),
    graphics(0x107, ModeKind::Packed8, 1280, 1024, 8),
    // 80x60 in 9-dot characters 8 lines high; 132 columns in 8-dot ones,
    // 16 lines high for 25 rows on 400 lines and 8 for the others.
    text(0x108, 80, 60, 8, 9, 480),
    text(0x109, 132, 25, 16, 8, 400),
    text(0x10A, 132, 43, 8, 8, 350),
    text(0x10B, 132, 50, 8, 8, 400),
    text(0x10C, 132, 60, 8, 8, 480),
    graphics(0x10D, ModeKind::Direct, 320, 200, 15),
    graphics(0x10E, ModeKind::Direct, 320, 200, 16),
    graphics(0x10F, ModeKind::Direct, 320, 200, 24),
    graphics(0x110, ModeKind::Direct, 640, 480, 15),
    graphics(0x111, ModeKind::Direct, 640, 480, 16),
    graphics(0x112, ModeKind::Direct, 640, 480, 24),
    graphics(0x113, ModeKind::Direct, 800, 600, 15),
    graphics(0x114, ModeKind::Direct, 800, 600, 16),
    graphics(0x115, ModeKind::Direct, 800, 600, 24),
    graphics(0x116, ModeKind::Direct, 1024, 768, 15),
    graphics(0x117, ModeKind::Direct, 1024, 768, 16),
    graphics(0x118, ModeKind::Direct, 1024, 768, 24),
    graphics(0x119, ModeKind::Direct, 1280, 1024, 15),
    graphics(0x11A, ModeKind::Direct, 1280, 1024, 16),
    graphics(0x11B, ModeKind::Direct, 1280, 1024, 24),
}};

}  // namespace

// The span views a constant that lives as long as the program, so callers may keep it and pointers
// into it.
std::span<const VideoMode> vesa_mode_table() { return kVesaModes; }

}  // namespace host
