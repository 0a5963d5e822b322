#include "console/text_output.h"

#include "console/fixed_text.h"
#include "pc/bios_data.h"
#include "pc/dos_calls.h"
#include "pc/interrupts.h"

namespace console {

namespace {

using pc::kVideo;
constexpr uint8_t kPlainAttribute = 0x07;

// Screen size as the BIOS keeps it in its data area.
constexpr pc::FarPtr kBdaColumns = pc::bda::kColumns;
constexpr pc::FarPtr kBdaLastRow = pc::bda::kLastRow;
constexpr pc::FarPtr kBdaMode = pc::bda::kVideoMode;

void write_handle(pc::Machine& m, uint16_t handle, std::string_view text) {
  pc::dos_write(m, handle, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

void write_text(pc::Machine& m, std::string_view text) { write_handle(m, pc::kStdOut, text); }

void write_line_break(pc::Machine& m) { write_text(m, kLineBreak); }

void write_error_text(pc::Machine& m, std::string_view text) { write_handle(m, pc::kStdErr, text); }

void write_banner(pc::Machine& m, std::string_view title, uint8_t rule_length) {
  write_line_break(m);
  write_line_break(m);
  write_text(m, title);
  write_line_break(m);
  FixedText<255> rule;
  rule.append_repeated('-', rule_length);
  write_text(m, rule);
  write_line_break(m);
}

void write_coloured(pc::Machine& m, std::string_view text, uint8_t attribute) {
  if (text.empty()) return;
  pc::Regs r;
  r.ax = 0x0920;  // blanks in the attribute; the cursor stays where it is
  r.bx = attribute;
  r.cx = static_cast<uint16_t>(text.size());
  m.intr(kVideo, r);
  write_text(m, text);
}

void clear_screen(pc::Machine& m) {
  uint8_t last_column = static_cast<uint8_t>(m.peek8(kBdaColumns) - 1);
  uint8_t last_row = m.peek8(kBdaLastRow);
  // A BIOS that keeps no row count, or no column count, gets the 80x25 screen.
  if (last_column == 0xFF) last_column = 79;
  if (last_row == 0) last_row = 24;
  pc::Regs r;
  r.ax = 0x0600;
  r.bx = static_cast<uint16_t>(kPlainAttribute << 8);
  r.cx = 0;
  r.set_dh(last_row);
  r.set_dl(last_column);
  m.intr(kVideo, r);
  set_cursor(m, 0, 0);
}

void set_cursor(pc::Machine& m, uint8_t row, uint8_t column) {
  pc::Regs r;
  r.ax = 0x0200;
  r.bx = 0;
  r.set_dh(row);
  r.set_dl(column);
  m.intr(kVideo, r);
}

void show_text_cursor(pc::Machine& m, bool visible) {
  // Bit 5 of the start line switches the cursor off; the shape to show is the
  // underline of the adapter in use (monochrome cells are 14 lines high).
  const bool mono = m.peek8(kBdaMode) == 7;
  pc::Regs r;
  r.ax = 0x0100;
  r.cx = visible ? (mono ? 0x0B0C : 0x0607) : 0x2000;
  m.intr(kVideo, r);
}

}  // namespace console
