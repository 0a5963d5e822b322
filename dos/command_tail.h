// The program's command line, as DOS left it in the PSP (offset 80h: its
// length, then the text).
#pragma once

#include <array>
#include <string_view>

#include "pc/machine.h"

namespace dos {

// The command tail copied into `text`, blanks and the closing CR around it dropped.
std::string_view command_tail(pc::Machine& m, std::array<char, 128>& text);

}  // namespace dos
