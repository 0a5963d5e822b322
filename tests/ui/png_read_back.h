// Reading PNG files back in tests, and comparing pictures with the golden
// images in tests/golden/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/pc/frame.h"

namespace test_png {

struct ReadBack {
  host::Frame frame;    // the pixels as 8-bit RGB
  bool stored_rgb8 = false;  // the file itself is 8-bit RGB without alpha or palette
};

// Nothing, with `error` set, when libpng cannot read the file.
std::optional<ReadBack> read_png(const std::filesystem::path& file, std::string& error);

// Empty when `picture` is pixel for pixel the golden image `name`; else what
// differs (the size, or the first pixel that does and how many do), and the
// picture is written next to the build's test output for a look. With
// PADCONF_UPDATE_GOLDEN=1 in the environment the golden image is rewritten
// from `picture` instead.
std::string differs_from_golden(const host::Frame& picture, const std::string& name);

}  // namespace test_png
