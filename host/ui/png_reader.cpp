/*
 * Decodes a PNG into a frame with libpng's simplified interface, and compares two frames in
 * reading order. The comparison answers with a text meant for a message, where an empty string
 * means equal.
 */
#include "host/ui/png_reader.h"

#include <png.h>

#include <cstdio>

namespace host {
namespace {

std::string hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

}  // namespace

std::optional<Frame> read_png(const std::filesystem::path& file, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    error = "cannot read " + file.string() + ": " + image.message;
    return std::nullopt;
  }
  // Choosing the format between the two read calls makes libpng convert to it while decoding, so
  // the buffer below always needs three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  Frame frame;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.pixels.resize(static_cast<size_t>(image.width) * image.height);
  static_assert(sizeof(Rgb) == 3, "pixels are read straight into the frame");
  // A row stride of 0 means rows packed without gaps, which matches the frame's layout.
  if (!png_image_finish_read(&image, nullptr, frame.pixels.data(), 0, nullptr)) {
    error = "cannot decode " + file.string() + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return frame;
}

// The pixel counts are compared along with the sizes, so the loop can index both frames with the
// same i.
std::string frame_difference(const Frame& shown, const Frame& reference) {
  if (shown.width != reference.width || shown.height != reference.height || shown.pixels.size() != reference.pixels.size())
    return "the screen is " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + ", the picture " +
           std::to_string(reference.width) + "x" + std::to_string(reference.height);
  size_t differing = 0, first = 0;
  // The count is still 0 only at the first mismatch, so only that index is kept.
  for (size_t i = 0; i < shown.pixels.size(); ++i)
    if (!(shown.pixels[i] == reference.pixels[i]) && differing++ == 0) first = i;
  if (differing == 0) return {};
  const size_t width = static_cast<size_t>(shown.width);
  // Pixels are stored row by row: with a width of 320, index 645 is x 5, y 2.
  return std::to_string(differing) + " pixels differ, the first at " + std::to_string(first % width) + " " +
         std::to_string(first / width) + ": the screen shows " + hex(shown.pixels[first]) + ", the picture has " +
         hex(reference.pixels[first]);
}

}  // namespace host
