/*
 * Turns a pixel picture into half-block terminal cells, and a cell position back into a fraction
 * of the picture. frame_from_picture fixes the area first, resamples the picture to that many half
 * cells, then pairs pixel rows 2r and 2r + 1 into one cell. picture_in_two_levels replaces the
 * character of every non-plain cell, so it has to run before other characters are laid over the
 * picture. picture_fraction needs the same PictureArea the frame was drawn with.
 */
#include "host/ui/terminal_graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/ui/terminal_colour.h"

namespace host {
namespace {

// How much each source pixel of one line counts towards each target pixel:
// the overlap of [i * step, (i + 1) * step) with each source pixel.
struct Span {
  int first = 0;
  std::vector<double> weights;
};

// Shrinking 5 to 2 gives a step of 2.5: target 0 weighs pixels 0, 1, 2 by 1, 1, 0.5 and target 1
// weighs pixels 2, 3, 4 by 0.5, 1, 1. Both sizes must be above zero, which scaled_picture checks
// first.
std::vector<Span> spans(int source, int target) {
  std::vector<Span> out(static_cast<size_t>(target));
  const double step = static_cast<double>(source) / target;
  for (int i = 0; i < target; ++i) {
    const double from = i * step, to = (i + 1) * step;
    Span& s = out[static_cast<size_t>(i)];
    // Rounding in i * step must not yield an index past the last source pixel.
    s.first = std::min(static_cast<int>(std::floor(from)), source - 1);
    for (int p = s.first; p < source && p < to; ++p)
      s.weights.push_back(std::max(0.0, std::min<double>(p + 1, to) - std::max<double>(p, from)));
  }
  return out;
}

uint8_t channel(double sum) { return static_cast<uint8_t>(std::clamp(std::lround(sum), 0L, 255L)); }

}  // namespace

PictureArea picture_area(int picture_width, int picture_height, int cols, int rows) {
  if (picture_width <= 0 || picture_height <= 0 || cols <= 0 || rows <= 0) return {};
  // A cell row counts as two pixels of height: 640 x 200 in 80 x 25 compares 80/640 = 0.125 with
  // 50/200 = 0.25 and takes 0.125, giving 80 columns by 25 half cells.
  double scale = std::min(static_cast<double>(cols) / picture_width, 2.0 * rows / picture_height);
  if (scale >= 1) scale = std::floor(scale);
  PictureArea area;
  // The small tolerance keeps an exact fit (640 into 80 at 1/8) from losing
  // a cell to rounding.
  area.width = std::clamp(static_cast<int>(picture_width * scale + 1e-9), 1, cols);
  area.height = std::clamp(static_cast<int>(picture_height * scale + 1e-9), 1, 2 * rows);
  area.col = (cols - area.width) / 2;
  area.row = (rows - area.cell_rows()) / 2;
  return area;
}

Frame scaled_picture(const Frame& picture, int width, int height) {
  Frame out;
  if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
    return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const std::vector<Span> across = spans(picture.width, width);
  const std::vector<Span> down = spans(picture.height, height);
  for (int y = 0; y < height; ++y) {
    const Span& sy = down[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Span& sx = across[static_cast<size_t>(x)];
      double r = 0, g = 0, b = 0, area = 0;
      for (size_t j = 0; j < sy.weights.size(); ++j) {
        const Rgb* row = &picture.pixels[static_cast<size_t>(sy.first + static_cast<int>(j)) * picture.width];
        for (size_t i = 0; i < sx.weights.size(); ++i) {
          const double w = sy.weights[j] * sx.weights[i];
          area += w;
          const Rgb& p = row[sx.first + static_cast<int>(i)];
          r += w * p.r;
          g += w * p.g;
          b += w * p.b;
        }
      }
      // The weights sum to the source area that one target pixel covers, so dividing by it gives
      // the average at any scale.
      if (area > 0) out.pixels[static_cast<size_t>(y) * width + x] = Rgb{channel(r / area), channel(g / area), channel(b / area)};
    }
  }
  return out;
}

TerminalFrame frame_from_picture(const Frame& picture, int cols, int rows) {
  TerminalFrame frame(cols, rows);
  const PictureArea area = picture_area(picture.width, picture.height, cols, rows);
  // A real area is at least 1 wide, so zero stands for the empty result of picture_area.
  if (area.width == 0) return frame;
  const Frame small = scaled_picture(picture, area.width, area.height);
  if (small.width == 0) return frame;
  const Rgb kBelowPicture{0, 0, 0};  // the lower half of a last cell row that the picture does not reach
  for (int r = 0; r < area.cell_rows(); ++r) {
    for (int c = 0; c < area.width; ++c) {
      const Rgb upper = small.pixels[static_cast<size_t>(2 * r) * small.width + c];
      const Rgb lower =
          2 * r + 1 < area.height ? small.pixels[static_cast<size_t>(2 * r + 1) * small.width + c] : kBelowPicture;
      TerminalCell& cell = frame.at(area.row + r, area.col + c);
      cell.plain = false;
      // One colour in both halves needs no glyph, and no seam shows between the halves.
      cell.ch = upper == lower ? U' ' : U'▀';
      cell.fg = upper;
      cell.bg = lower;
    }
  }
  return frame;
}

void picture_in_two_levels(TerminalFrame& frame) {
  for (TerminalCell& cell : frame.cells) {
    if (cell.plain) continue;
    // A blank cell shows its background in both halves.
    const bool upper = is_light(cell.ch == U' ' ? cell.bg : cell.fg), lower = is_light(cell.bg);
    // The colours become fixed white on black below, so the glyph alone has to carry which halves
    // are light.
    cell.ch = upper && lower ? U'\u2588' : upper ? U'\u2580' : lower ? U'\u2584' : U' ';
    cell.fg = Rgb{255, 255, 255};
    cell.bg = Rgb{0, 0, 0};
  }
}

PointerFraction picture_fraction(const PictureArea& area, int row, int col) {
  if (area.width <= 0 || area.height <= 0) return PointerFraction{0.5, 0.5};
  col = std::clamp(col - area.col, 0, area.width - 1);
  row = std::clamp(row - area.row, 0, area.cell_rows() - 1);
  // With an odd height the last cell shows the picture in its upper half only: at height 25, row
  // 12 has top 24 and bottom 25, so the fraction is 24.5 / 25 = 0.98.
  const int top = 2 * row, bottom = std::min(top + 2, area.height);
  return PointerFraction{(col + 0.5) / area.width, (top + bottom) / 2.0 / area.height};
}

}  // namespace host
