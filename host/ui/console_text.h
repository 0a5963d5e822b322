// The programs' console output as it may be shown on the host terminal: the
// bytes are code page 437 text from the data folder too (the OEM name), and
// a terminal takes ESC, CSI (9Bh) and the other controls as commands that
// set its title, colours or modes. Every byte but the line ends becomes the
// character the PC shows for it, as UTF-8, so nothing in a file reaches the
// terminal as a command.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string console_text_for_terminal(std::string_view bytes);

}  // namespace host
