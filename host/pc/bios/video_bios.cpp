#include "host/pc/bios/video_bios.h"

#include "host/pc/bios/bda.h"
#include "host/pc/bios/rom_fonts.h"
#include "host/pc/bios/vesa_bios.h"
#include "host/pc/bios/video_modes.h"
#include "host/pc/bios/video_palettes.h"
#include "host/pc/bios/video_rom.h"
#include "host/pc/machine/memory.h"
#include "host/pc/video/svga_ports.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {
constexpr uint8_t kCursorOff = 0x20;  // cursor start bit: no cursor
constexpr uint8_t kOneWindow = 0x03;  // window A reads and writes
}  // namespace

VideoBios::VideoBios(Memory& memory, Vga& vga, Speaker& speaker, bool colour_display, std::function<void(uint64_t)> wait)
    : memory_(memory), vga_(vga), speaker_(speaker), colour_display_(colour_display), wait_(std::move(wait)) {}

void VideoBios::power_on() {
  video_rom::install(memory_);
  // INT 1Fh: the upper half of the 8x8 font, for the CGA graphics modes;
  // INT 43h: the graphics font, which every mode set chooses anew.
  set_vector(0x1F, video_rom::font(8) + 128 * 8);
  set_vector(0x43, video_rom::font(8));
  // The misc register first, so the CRTC answers where the display expects it.
  vga_.out8(0x3C2, colour_display_ ? 0x67 : 0xA6);
  load_dac(0, default_256_palette());
  set_mode_number(colour_display_ ? 0x03 : 0x07);
}

void VideoBios::int10(pc::Regs& r) {
  switch (r.ah()) {
    case 0x00: set_mode_number(r.al()); break;
    case 0x01: set_cursor_shape(r.cx); break;
    case 0x02: set_cursor_position(r.bh(), r.dh(), r.dl()); break;
    case 0x03:
      if (r.bh() < 8) {
        r.set_dh(cursor_row(r.bh()));
        r.set_dl(cursor_col(r.bh()));
        r.cx = bda16(bda::kCursorShape);
      }
      break;
    case 0x05: set_active_page(r.al()); break;
    case 0x06:
    case 0x07: scroll(r.ah() == 0x06, r.al(), r.bh(), r.ch(), r.cl(), r.dh(), r.dl()); break;
    case 0x08: read_cell(r); break;
    case 0x09:
    case 0x0A:
      if (text_mode()) {
        const uint8_t attr = r.bl();
        write_cells(r.bh(), r.al(), r.ah() == 0x09 ? &attr : nullptr, r.cx);
      } else {
        // Graphics modes draw the glyph in colour BL (bit 7: exclusive-or),
        // the 256-colour modes on the background colour BH.
        draw_glyphs(r.bh(), r.al(), r.bl(), r.bh(), r.cx);
      }
      break;
    case 0x0C: write_pixel(r.bh(), r.cx, r.dx, r.al()); break;
    case 0x0D: r.set_al(read_pixel(r.bh(), r.cx, r.dx)); break;
    case 0x0E: teletype(r.al(), r.bl()); break;
    case 0x0F: get_mode(r); break;
    case 0x10: palette(r); break;
    case 0x11: character_generator(r); break;
    case 0x1A: display_combination(r); break;
    case 0x4F:
      if (vesa_) vesa_->int10_4f(r);
      break;
    default: break;  // not offered: registers come back as they went in
  }
}

// AH=00h. Bit 7 of AL keeps the video memory as it is. A mode this adapter
// and display cannot show leaves everything as it was.
void VideoBios::set_mode_number(uint8_t al) {
  const VideoMode* mode = find_video_mode(al & 0x7F, colour_display_);
  if (mode) set_mode(*mode, (al & 0x80) != 0);
}

void VideoBios::set_mode(const VideoMode& mode, bool keep_memory) {
  // The characters stay known only where the same mode's pixels stay.
  if (!keep_memory || current_mode() != &mode) shadow_.reset(mode.pages, mode.columns, mode.rows);
  program_registers(mode);
  switch (mode.dac) {
    case ModeDac::Ega: load_dac(0, colour_text_palette()); break;
    case ModeDac::Cga: load_dac(0, cga_palette()); break;
    case ModeDac::Mono: load_dac(0, mono_text_palette()); break;
    case ModeDac::Full256: load_dac(0, default_256_palette()); break;
  }
  if (!keep_memory) clear_memory(mode);
  // Text modes take their font from plane 2, which the mode set loads.
  if (mode.text()) load_font(0, rom_font(mode.char_height), 0, 256, mode.char_height);
  set_vector(0x43, video_rom::font(mode.text() ? 8 : mode.char_height));

  set_bda8(bda::kVideoMode, mode.bios_number);
  set_bda16(bda::kColumns, mode.columns);
  set_bda16(bda::kPageSize, mode.page_size);
  set_bda16(bda::kPageOffset, 0);
  for (uint8_t page = 0; page < 8; ++page) set_bda16(static_cast<uint16_t>(bda::kCursorPos + 2 * page), 0);
  set_bda8(bda::kActivePage, 0);
  set_bda16(bda::kCrtcPort, mode.monochrome ? 0x3B4 : 0x3D4);
  set_bda8(bda::kModeControl, mode.cga_mode_control);
  set_bda8(bda::kCgaPalette, mode.number == 0x06 ? 0x3F : 0x30);
  set_bda8(bda::kRowsMinus1, static_cast<uint8_t>(mode.rows - 1));
  set_bda16(bda::kCharHeight, mode.char_height);
  set_bda8(bda::kVideoControl, static_cast<uint8_t>(0x60 | (keep_memory ? 0x80 : 0x00)));
  // Equipment word bits 4-5 follow the kind of mode in force.
  const uint16_t equipment = bda16(bda::kEquipment);
  set_bda16(bda::kEquipment,
            static_cast<uint16_t>((equipment & ~0x30) | (mode.monochrome ? 0x30 : mode.columns == 40 ? 0x10 : 0x20)));

  set_cursor_shape(mode.cursor_shape);
  set_cursor_position(0, 0, 0);
}

const VideoMode* VideoBios::current_mode() const { return mode_in_force(bda8(bda::kVideoMode)); }

bool VideoBios::graphics_cells(TextScreen& screen) const {
  const VideoMode* mode = current_mode();
  if (!mode || mode->text()) return false;
  const uint8_t page = mode->kind == ModeKind::Planar ? bda8(bda::kActivePage) : 0;
  screen.cols = columns();
  screen.rows = rows();
  // A grid the character generator has changed since shows blank until
  // the BIOS writes in it.
  const bool same_grid = shadow_.cols() == screen.cols && shadow_.rows() == screen.rows;
  screen.cells.assign(static_cast<size_t>(screen.cols) * screen.rows, ScreenCell{' ', 0});
  if (!same_grid) return true;
  for (int row = 0; row < screen.rows; ++row)
    for (int col = 0; col < screen.cols; ++col)
      screen.cells[static_cast<size_t>(row * screen.cols + col)] = shadow_.at(page, row, col);
  return true;
}

CharacterShadow& VideoBios::shadow_for(const VideoMode& mode) {
  shadow_.fit(mode.pages, columns(), rows());
  return shadow_;
}

void VideoBios::program_registers(const VideoMode& mode) {
  vga_.out8(0x3C2, mode.misc);

  // Sequencer: held in synchronous reset while it is reprogrammed. The
  // extension registers give the display format and pitch and put both
  // windows at the start of video memory.
  write_sequencer(VgaSequencer::kReset, 0x01);
  for (uint8_t i = 0; i < 4; ++i) write_sequencer(static_cast<uint8_t>(i + 1), mode.sequencer[i]);
  write_sequencer(VgaExtensions::kFormat, static_cast<uint8_t>(static_cast<uint8_t>(mode.format) |
                                                                (mode.linear_access ? VgaExtensions::kLinearAccess : 0)));
  svga::write16(vga_, VgaExtensions::kPitchLow, mode.bytes_per_line);
  svga::set_window_kb(vga_, 0, 0);
  svga::set_window_kb(vga_, 1, 0);
  write_sequencer(VgaExtensions::kWindowAccess, vesa_ ? vesa_->window_access() : kOneWindow);
  write_sequencer(VgaSequencer::kReset, 0x03);

  // CRTC: lift the write protection of registers 0-7 first.
  const uint16_t crtc = (mode.misc & 0x01) ? 0x3D4 : 0x3B4;
  vga_.out8(crtc, VgaCrtc::kVerticalRetraceEnd);
  vga_.out8(static_cast<uint16_t>(crtc + 1), static_cast<uint8_t>(mode.crtc[VgaCrtc::kVerticalRetraceEnd] & 0x7F));
  for (uint8_t i = 0; i < VgaCrtc::kRegisters; ++i) {
    vga_.out8(crtc, i);
    vga_.out8(static_cast<uint16_t>(crtc + 1), mode.crtc[i]);
  }

  for (uint8_t i = 0; i < VgaGraphics::kRegisters; ++i) write_graphics(i, mode.graphics[i]);

  vga_.in8(static_cast<uint16_t>(crtc + 6));  // input status: the next 3C0h byte is an index
  for (uint8_t i = 0; i < VgaAttribute::kRegisters; ++i) {
    vga_.out8(0x3C0, i);
    vga_.out8(0x3C0, mode.attribute[i]);
  }
  vga_.out8(0x3C0, 0x20);  // palette to the display again
  vga_.out8(0x3C6, 0xFF);
}

void VideoBios::clear_memory(const VideoMode& mode) {
  if (mode.text()) {
    // Blanks in light grey over the whole text window (all its pages).
    for (uint32_t at = 0; at < 0x8000; at += 2) {
      memory_.write8(mode.memory + at, ' ');
      memory_.write8(mode.memory + at + 1, 0x07);
    }
    return;
  }
  // Graphics: the adapter's fill engine clears all of video memory.
  write_sequencer(VgaExtensions::kFillValue, 0x00);
  write_sequencer(VgaExtensions::kCommand, VgaExtensions::kFillCommand);
}

// AH=01h: CH start line (bit 5: no cursor), CL end line, given for an 8-line
// cell; the BIOS stretches them to the cell height in force.
void VideoBios::set_cursor_shape(uint16_t shape) {
  set_bda16(bda::kCursorShape, shape);
  uint8_t start = static_cast<uint8_t>(shape >> 8);
  uint8_t end = static_cast<uint8_t>(shape);
  const int height = char_height();
  if (!(start & kCursorOff) && height > 8 && (start & 0x1F) < 8 && (end & 0x1F) < 8) {
    auto stretch = [height](uint8_t line) { return static_cast<uint8_t>(line >= 4 ? line + height - 9 : line); };
    start = static_cast<uint8_t>((start & 0x60) | stretch(start & 0x1F));
    end = stretch(end & 0x1F);
  }
  write_crtc(VgaCrtc::kCursorStart, start);
  write_crtc(VgaCrtc::kCursorEnd, end);
}

void VideoBios::set_cursor_position(uint8_t page, uint8_t row, uint8_t col) {
  if (page >= 8) return;
  set_bda16(static_cast<uint16_t>(bda::kCursorPos + 2 * page), static_cast<uint16_t>(row << 8 | col));
  if (page != bda8(bda::kActivePage)) return;
  const uint16_t at = static_cast<uint16_t>(bda16(bda::kPageOffset) / 2 + row * columns() + col);
  write_crtc(VgaCrtc::kCursorHigh, static_cast<uint8_t>(at >> 8));
  write_crtc(VgaCrtc::kCursorLow, static_cast<uint8_t>(at));
}

// AH=05h: the display start moves to the page; text modes count it in
// words, the planar modes in bytes of a plane.
void VideoBios::set_active_page(uint8_t page) {
  const VideoMode* mode = current_mode();
  if (!mode || page >= mode->pages) return;
  const uint16_t offset = static_cast<uint16_t>(page * bda16(bda::kPageSize));
  set_bda8(bda::kActivePage, page);
  set_bda16(bda::kPageOffset, offset);
  const uint16_t start = static_cast<uint16_t>(mode->text() ? offset / 2 : offset);
  write_crtc(VgaCrtc::kStartHigh, static_cast<uint8_t>(start >> 8));
  write_crtc(VgaCrtc::kStartLow, static_cast<uint8_t>(start));
  set_cursor_position(page, cursor_row(page), cursor_col(page));
}

void VideoBios::get_mode(pc::Regs& r) {
  r.set_al(static_cast<uint8_t>(bda8(bda::kVideoMode) | (bda8(bda::kVideoControl) & 0x80)));
  r.set_ah(static_cast<uint8_t>(bda16(bda::kColumns)));
  r.set_bh(bda8(bda::kActivePage));
}

// AX=1A00h: a VGA with a colour (08h) or monochrome (07h) display, and no
// second adapter.
void VideoBios::display_combination(pc::Regs& r) {
  if (r.al() != 0x00) return;
  r.set_al(0x1A);
  r.bx = colour_display_ ? 0x0008 : 0x0007;
}

uint8_t VideoBios::bda8(uint16_t offset) const { return *memory_.ram(bda::at(offset)); }
uint16_t VideoBios::bda16(uint16_t offset) const { return memory_.read16(bda::at(offset)); }
void VideoBios::set_bda8(uint16_t offset, uint8_t value) { *memory_.ram(bda::at(offset)) = value; }
void VideoBios::set_bda16(uint16_t offset, uint16_t value) { memory_.write16(bda::at(offset), value); }

pc::FarPtr VideoBios::vector(uint8_t number) const {
  const uint32_t at = 4u * number;
  return pc::FarPtr{memory_.read16(at + 2), memory_.read16(at)};
}

void VideoBios::set_vector(uint8_t number, pc::FarPtr to) {
  const uint32_t at = 4u * number;
  memory_.write16(at, to.off);
  memory_.write16(at + 2, to.seg);
}

uint16_t VideoBios::crtc_port() const { return bda16(bda::kCrtcPort) == 0x3B4 ? 0x3B4 : 0x3D4; }

void VideoBios::write_crtc(uint8_t index, uint8_t value) {
  const uint16_t port = crtc_port();
  vga_.out8(port, index);
  vga_.out8(static_cast<uint16_t>(port + 1), value);
}

uint8_t VideoBios::read_crtc(uint8_t index) {
  const uint16_t port = crtc_port();
  vga_.out8(port, index);
  return vga_.in8(static_cast<uint16_t>(port + 1));
}

void VideoBios::write_sequencer(uint8_t index, uint8_t value) {
  vga_.out8(0x3C4, index);
  vga_.out8(0x3C5, value);
}

uint8_t VideoBios::read_sequencer(uint8_t index) {
  vga_.out8(0x3C4, index);
  return vga_.in8(0x3C5);
}

void VideoBios::write_graphics(uint8_t index, uint8_t value) {
  vga_.out8(0x3CE, index);
  vga_.out8(0x3CF, value);
}

uint8_t VideoBios::read_graphics(uint8_t index) {
  vga_.out8(0x3CE, index);
  return vga_.in8(0x3CF);
}

uint8_t VideoBios::columns() const { return static_cast<uint8_t>(bda16(bda::kColumns)); }
uint8_t VideoBios::rows() const { return static_cast<uint8_t>(bda8(bda::kRowsMinus1) + 1); }
uint8_t VideoBios::char_height() const { return static_cast<uint8_t>(bda16(bda::kCharHeight)); }
uint8_t VideoBios::cursor_row(uint8_t page) const { return bda8(static_cast<uint16_t>(bda::kCursorPos + 2 * page + 1)); }
uint8_t VideoBios::cursor_col(uint8_t page) const { return bda8(static_cast<uint16_t>(bda::kCursorPos + 2 * page)); }

bool VideoBios::text_mode() const {
  const VideoMode* mode = current_mode();
  return mode && mode->text();
}

uint32_t VideoBios::cell_address(uint8_t page, uint8_t row, uint8_t col) const {
  const VideoMode* mode = current_mode();
  const uint32_t base = mode ? mode->memory : 0xB8000;
  return base + static_cast<uint32_t>(page) * bda16(bda::kPageSize) + (static_cast<uint32_t>(row) * columns() + col) * 2;
}

}  // namespace host
