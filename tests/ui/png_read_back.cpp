/*
 * Decodes PNG files through libpng's simplified API and compares a frame with a stored golden
 * image. The comparison reads the golden file through the same decoder, so a missing or broken
 * image comes back as its error text. An empty string means success throughout, which lets a test
 * expect "" and print anything else as the reason.
 */
#include "tests/ui/png_read_back.h"

#include <png.h>

#include <cstdlib>

#include "host/base/png_writer.h"
#include "host/ui/png_reader.h"

namespace test_png {

std::optional<ReadBack> read_png(const std::filesystem::path& file, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    error = std::string("libpng cannot read ") + file.string() + ": " + image.message;
    return std::nullopt;
  }
  ReadBack out;
  // Beginning the read fills in the file's own format, so it has to be noted before the next line
  // replaces it with the format wanted for decoding.
  out.stored_rgb8 = image.format == PNG_FORMAT_RGB;
  image.format = PNG_FORMAT_RGB;
  out.frame.width = static_cast<int>(image.width);
  out.frame.height = static_cast<int>(image.height);
  out.frame.pixels.resize(static_cast<size_t>(image.width) * image.height);
  // A row stride of 0 means rows packed without padding, matching the width * height pixels sized
  // above.
  if (!png_image_finish_read(&image, nullptr, out.frame.pixels.data(), 0, nullptr)) {
    error = std::string("libpng cannot decode ") + file.string() + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

std::string differs_from_golden(const host::Frame& picture, const std::string& name) {
  const std::filesystem::path golden = std::filesystem::path(PADCONF_SOURCE_DIR) / "tests" / "golden" / name;
  std::string error;
  // Only the exact value "1" rewrites the image; nothing is compared then, and a successful write
  // counts as a match.
  if (const char* update = std::getenv("PADCONF_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    if (!host::write_png(golden, picture, error)) return error;
    return {};
  }
  const auto want = read_png(golden, error);
  if (!want) return error + " (PADCONF_UPDATE_GOLDEN=1 writes it)";

  // The scripts' own comparison; "the picture" in its words is the golden image.
  std::string what = host::frame_difference(picture, want->frame);
  if (what.empty()) return {};
  const std::filesystem::path actual = std::filesystem::path(PADCONF_BINARY_DIR) / "tests" / ("actual-" + name);
  // If this write fails, its error is dropped and the difference is still reported, just without
  // the path.
  if (host::write_png(actual, picture, error)) what += "; the screen's picture is in " + actual.string();
  return what;
}

}  // namespace test_png
