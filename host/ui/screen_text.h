// The text screen as UTF-8, for scripts and dumps.
#pragma once

#include <string>

#include "host/pc/text_screen.h"

namespace host {

std::string screen_row_utf8(const TextScreen& screen, int row);
std::string screen_utf8(const TextScreen& screen);  // every row, each ending in '\n'

}  // namespace host
