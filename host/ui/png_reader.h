// Reference pictures for scripts: a PNG file read as a frame, and what
// tells two frames apart.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/pc/frame.h"

namespace host {

// The file's pixels as 8-bit RGB, whatever its own format (palette, grey,
// alpha, 16 bits). Nothing, with `error` naming the file, when it cannot be
// read.
std::optional<Frame> read_png(const std::filesystem::path& file, std::string& error);

// Empty when `shown` and `reference` are the same pixel for pixel; else the
// sizes, or how many pixels differ and the first of them with both colours.
std::string frame_difference(const Frame& shown, const Frame& reference);

}  // namespace host
