// Line-oriented console output at the cursor. Text goes through DOS standard
// output, so it appears on the screen by the BIOS teletype and in whatever
// the output is redirected to; colour is painted on the cells first, since
// the teletype keeps the attributes of the cells it writes.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/machine.h"

namespace console {

inline constexpr std::string_view kLineBreak = "\r\n";

// Text at the cursor through DOS standard output.
void write_text(pc::Machine& m, std::string_view text);
void write_line_break(pc::Machine& m);
// Text at the cursor in one attribute (text that stays on one row).
void write_coloured(pc::Machine& m, std::string_view text, uint8_t attribute);
// The programs' banner: an empty line, the title on a line of its own, and
// under it a rule of `rule_length` "-" characters ending its line.
void write_banner(pc::Machine& m, std::string_view title, uint8_t rule_length);
// Text to DOS standard error.
void write_error_text(pc::Machine& m, std::string_view text);

// Blanks the whole text screen in light grey on black and puts the cursor
// at row 0, column 0.
void clear_screen(pc::Machine& m);
void set_cursor(pc::Machine& m, uint8_t row, uint8_t column);
void show_text_cursor(pc::Machine& m, bool visible);

}  // namespace console
