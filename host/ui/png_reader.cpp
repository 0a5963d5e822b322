/*
 * Reads a PNG into a Frame of RGB pixels through libpng's simplified API, and puts into words how
 * two frames differ. read_png settles that the path is a regular file and lends a stdio stream to
 * read_png_stream, which compares the header's size with the limit before it allocates the pixels.
 * Both return nothing and fill `error` when they fail. frame_difference touches no file and
 * answers an empty string for equal frames.
 */
#include "host/ui/png_reader.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

std::string hex(Rgb c) {
  // Six digits and the closing NUL fit in the eight bytes: 255, 128, 0 gives "FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

std::string not_regular(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

}  // namespace

std::optional<Frame> read_png(const std::filesystem::path& file, std::string& error, PictureLimit limit) {
  const std::string name = file.string();
  // As the script itself is read: opened so that a FIFO cannot block, and
  // a regular file only.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  // The open descriptor is asked, not the path, so what is checked is what is read even if the
  // name is given to another file meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "cannot read " + name + ": " + (S_ISDIR(st.st_mode) ? "a folder, not a file" : not_regular(st.st_mode));
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Once fdopen succeeds the stream owns the descriptor, and fclose closes both; only the failure
  // branch still has to close it by hand.
  std::FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    error = "cannot read " + name + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  std::optional<Frame> frame = read_png_stream(stream, name, error, limit);
  std::fclose(stream);
  return frame;
}

std::optional<Frame> read_png_stream(std::FILE* stream, const std::string& name, std::string& error,
                                     PictureLimit limit) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, stream)) {
    error = "cannot read " + name + ": " + image.message;
    return std::nullopt;
  }
  // The header's size is believed only as far as the limit: a picture
  // larger than any screen never matches one, and making room for it could
  // take all memory.
  if (image.width > static_cast<uint32_t>(limit.width) || image.height > static_cast<uint32_t>(limit.height)) {
    // Only the default limit is worded as a screen's size; a caller's own limit says "taken".
    const bool screen = limit.width == kLargestFrameWidth && limit.height == kLargestFrameHeight;
    error = name + ": the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            ", larger than " + (screen ? "any screen" : "taken") + " (at most " + std::to_string(limit.width) + "x" +
            std::to_string(limit.height) + ")";
    // Leaving between begin_read and finish_read would leak the decoder's state without this call.
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  Frame frame;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  // Widened before multiplying, so the product is not cut to 32 bits.
  frame.pixels.resize(static_cast<size_t>(image.width) * image.height);
  static_assert(sizeof(Rgb) == 3, "pixels are read straight into the frame");
  // A stride of 0 means rows packed without padding, as `pixels` holds them. With no background
  // given, transparent pixels are blended onto what resize put there.
  if (!png_image_finish_read(&image, nullptr, frame.pixels.data(), 0, nullptr)) {
    error = "cannot decode " + name + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return frame;
}

std::string frame_difference(const Frame& shown, const Frame& reference) {
  // The pixel counts are compared too, so one index can run over both vectors below.
  if (shown.width != reference.width || shown.height != reference.height || shown.pixels.size() != reference.pixels.size())
    return "the screen is " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + ", the picture " +
           std::to_string(reference.width) + "x" + std::to_string(reference.height);
  size_t differing = 0, first = 0;
  // The count goes up only for a differing pixel, and the index is kept when the count was still
  // 0.
  for (size_t i = 0; i < shown.pixels.size(); ++i)
    if (!(shown.pixels[i] == reference.pixels[i]) && differing++ == 0) first = i;
  if (differing == 0) return {};
  // Rows lie one after another: at width 320, index 643 is column 3 of row 2.
  const size_t width = static_cast<size_t>(shown.width);
  return std::to_string(differing) + " pixels differ, the first at " + std::to_string(first % width) + " " +
         std::to_string(first / width) + ": the screen shows " + hex(shown.pixels[first]) + ", the picture has " +
         hex(reference.pixels[first]);
}

}  // namespace host
