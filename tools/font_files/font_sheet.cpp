/*
 * Paints the packed bytes of a font file as a grid of enlarged glyphs, reading them back through
 * glyph_from_file, so the picture shows the file's content rather than the source face.
 */
#include "tools/font_files/font_sheet.h"

namespace fonts {
namespace {

constexpr host::Rgb kInk{0, 0, 0};
constexpr host::Rgb kPaper{255, 255, 255};
constexpr host::Rgb kGrid{160, 160, 220};
constexpr host::Rgb kMissing{200, 200, 200};

}  // namespace

host::Frame font_sheet(const FontFileFormat& format, std::span<const uint8_t> file, int zoom) {
  const int cell_w = format.width * zoom + 1, cell_h = format.height * zoom + 1;  // one grid line each
  host::Frame frame;
  // The extra pixel closes the grid at the right and bottom: an 8x15 format at zoom 3 has 25x46
  // cells and gives a 401x737 picture.
  frame.width = 16 * cell_w + 1;
  frame.height = 16 * cell_h + 1;
  // The grid lines are simply the pixels that no cell paints over.
  frame.pixels.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height), kGrid);
  const auto put = [&](int x, int y, host::Rgb c) { frame.pixels[static_cast<size_t>(y * frame.width + x)] = c; };
  for (int code = 0; code < 256; ++code) {
    const int left = (code % 16) * cell_w + 1, top = (code / 16) * cell_h + 1;
    const auto glyph = glyph_from_file(format, file, code);
    for (int y = 0; y < format.height * zoom; ++y)
      for (int x = 0; x < format.width * zoom; ++x)
        put(left + x, top + y, !glyph ? kMissing : glyph->at(x / zoom, y / zoom) ? kInk : kPaper);
  }
  return frame;
}

}  // namespace fonts
