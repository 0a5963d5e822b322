// PNG snapshots of the screen: a frame written as an 8-bit RGB image, one
// image pixel for each pixel of the frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/pc/frame.h"

namespace host {

// The PNG file's bytes. Nothing, with `error` set, for a frame with no
// pixels or fewer pixels than its size says.
std::optional<std::vector<uint8_t>> encode_png(const Frame& frame, std::string& error);

// Writes the PNG file whole or reports why not: an existing file is replaced
// only once the new image is complete, so a failed write leaves no half image.
bool write_png(const std::filesystem::path& file, const Frame& frame, std::string& error);

}  // namespace host
