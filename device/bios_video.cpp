/*
 * Requests go to the video BIOS as register sets for its interrupt, while the current mode is read
 * straight from BIOS memory. BIOS_SAY moves the cursor after each character, because function 09h
 * writes at the cursor and leaves it there.
 */
#include "device/bios_video.h"

#include "console/text_output.h"
#include "pc/bios_data.h"
#include "pc/interrupts.h"

namespace {

using pc::kVideo;
constexpr pc::FarPtr kBdaVideoMode = pc::bda::kVideoMode;

uint8_t low_byte(int value) { return static_cast<uint8_t>(value); }

void write_cell(pc::Machine& m, char c, uint8_t page, uint8_t attribute) {
  pc::Regs r;
  r.set_ah(0x09);
  r.set_al(static_cast<uint8_t>(c));
  r.set_bh(page);
  r.set_bl(attribute);
  r.cx = 1;
  m.intr(kVideo, r);
}

}  // namespace

namespace device {

void SET_VMODE(pc::Machine& m, int mode) {
  pc::Regs r;
  r.ax = low_byte(mode);
  m.intr(kVideo, r);
}

int GET_VMODE(pc::Machine& m) { return m.peek8(kBdaVideoMode); }

void DOS_CLSWIN(pc::Machine& m, int top, int left, int bottom, int right, int attribute) {
  pc::Regs r;
  r.ax = 0x0600;
  r.set_bh(low_byte(attribute));
  r.set_ch(low_byte(top));
  r.set_cl(low_byte(left));
  r.set_dh(low_byte(bottom));
  r.set_dl(low_byte(right));
  m.intr(kVideo, r);
}

void BIOS_SAY(pc::Machine& m, int row, int column, std::string_view text, int attribute, int page,
              int prewrite) {
  const uint8_t r = low_byte(row);
  uint8_t c = low_byte(column);
  const uint8_t pre = low_byte(prewrite);
  console::set_cursor(m, r, c);
  for (char ch : text) {
    // Adding 128 sets bit 7, which asks a graphics mode for exclusive-or: 7 becomes 135. The sum
    // is cut to a byte, so this holds for 1 to 127.
    if (pre != 0) write_cell(m, ch, low_byte(page), static_cast<uint8_t>(pre + 128));
    write_cell(m, ch, low_byte(page), low_byte(attribute));
    console::set_cursor(m, r, ++c);
  }
}

}  // namespace device
