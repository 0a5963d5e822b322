// Reference pictures for scripts: a PNG file read as a frame, and what
// tells two frames apart.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "host/pc/frame.h"

namespace host {

// The largest picture a reader takes.
struct PictureLimit {
  int width = kLargestFrameWidth;
  int height = kLargestFrameHeight;
};

// The file's pixels as 8-bit RGB, whatever its own format (palette, grey,
// alpha, 16 bits). Nothing, with `error` naming the file, when it cannot be
// read: it is no regular file (opened so that a FIFO cannot block), is no
// PNG, or is larger than `limit` (by default the largest screen: a script's
// reference picture), refused before any room is made for its pixels.
std::optional<Frame> read_png(const std::filesystem::path& file, std::string& error, PictureLimit limit = {});

// The same from an open stream, read from where it stands; `name` is the
// file's name for messages.
std::optional<Frame> read_png_stream(std::FILE* stream, const std::string& name, std::string& error,
                                     PictureLimit limit = {});

// Empty when `shown` and `reference` are the same pixel for pixel; else the
// sizes, or how many pixels differ and the first of them with both colours.
std::string frame_difference(const Frame& shown, const Frame& reference);

}  // namespace host
