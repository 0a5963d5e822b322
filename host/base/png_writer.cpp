#include "host/base/png_writer.h"

#include "host/base/output_file.h"

#include <png.h>

namespace host {

static_assert(sizeof(Rgb) == 3, "frame pixels are handed to the encoder as packed RGB bytes");

std::optional<std::vector<uint8_t>> encode_png(const Frame& frame, std::string& error) {
  if (frame.width <= 0 || frame.height <= 0) {
    error = "the screen has no picture to save";
    return std::nullopt;
  }
  if (frame.pixels.size() < static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height)) {
    error = "the screen picture is smaller than its size";
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = PNG_FORMAT_RGB;
  const void* pixels = frame.pixels.data();
  const png_int_32 stride = frame.width * 3;

  // One pass into a buffer of the largest size the image can take; speed
  // before the last few per cent of size, as snapshots are taken in runs.
  image.flags = PNG_IMAGE_FLAG_FAST;
  std::vector<uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = bytes.size();
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr)) {
    error = std::string("the PNG encoder failed: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

bool write_png(const std::filesystem::path& file, const Frame& frame, std::string& error) {
  const auto bytes = encode_png(frame, error);
  return bytes && write_output_file(file, *bytes, error);
}

}  // namespace host
