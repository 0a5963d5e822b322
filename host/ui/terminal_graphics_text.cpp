#include "host/ui/terminal_graphics_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "host/base/cp437.h"
#include "host/ui/terminal_colour.h"

namespace host {
namespace {

// The cell at (row, col) in `overlay` now stands for `at`.
void place(CellOverlay& overlay, int row, int col, PointerFraction at) {
  for (CellOverlay::Placed& p : overlay.placed)
    if (p.row == row && p.col == col) {
      p.at = at;
      return;
    }
  overlay.placed.push_back(CellOverlay::Placed{row, col, at});
}

TerminalCell coloured(char32_t ch, Rgb fg, Rgb bg, bool two_levels) {
  TerminalCell cell;
  cell.ch = ch;
  cell.plain = false;
  cell.fg = fg;
  cell.bg = bg;
  if (two_levels) {
    // As the picture in two levels: a light background light, the text on
    // it dark (reverse video); on a dark one the other way round.
    const bool light = is_light(bg);
    cell.fg = light ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    cell.bg = light ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
  }
  return cell;
}

struct Span {
  int from, to;  // columns, `to` past the end
};

}  // namespace

void lay_text_lines(TerminalFrame& frame, const PictureArea& area, const Frame& picture,
                    const std::vector<TextLine>& lines, bool two_levels, CellOverlay& overlay) {
  if (area.width <= 0 || area.height <= 0 || picture.width <= 0 || picture.height <= 0) return;
  const int rows = std::min(area.cell_rows(), frame.rows - area.row);
  const int right = std::min(area.col + area.width, frame.cols);
  if (rows <= 0 || right <= area.col) return;
  const double across = static_cast<double>(area.width) / picture.width;      // columns a pixel
  const double down = static_cast<double>(area.height) / picture.height / 2;  // rows a pixel

  // The picture behind every line first, so that no line clears another:
  // every cell that shows any of the line's pixels.
  const auto cells_of = [&](double x0, double y0, double x1, double y1) {
    const int c0 = area.col + static_cast<int>(std::floor(x0 * across));
    const int c1 = area.col + static_cast<int>(std::ceil(x1 * across));
    const int r0 = static_cast<int>(std::floor(y0 * down)), r1 = static_cast<int>(std::ceil(y1 * down));
    return std::array<int, 4>{std::max(c0, area.col), std::max(r0, 0), std::min(c1, right), std::min(r1, rows)};
  };
  // A line's colours come one a character.
  const auto laid = [](const TextLine& line) {
    return !line.text.empty() && line.cell_width > 0 && line.ink.size() >= line.text.size() &&
           line.paper.size() >= line.text.size();
  };
  for (const TextLine& line : lines) {
    if (!laid(line)) continue;
    const auto [c0, r0, c1, r1] = cells_of(line.x, line.y, line.right(), line.bottom());
    for (int r = r0; r < r1; ++r)
      for (int c = c0; c < c1; ++c) {
        const double centre = (c - area.col + 0.5) / across;
        const auto i = static_cast<std::size_t>(
            std::clamp((centre - line.x) / line.cell_width, 0.0, static_cast<double>(line.paper.size() - 1)));
        frame.at(area.row + r, c) = coloured(U' ', line.paper[i], line.paper[i], two_levels);
      }
  }

  std::vector<std::vector<Span>> taken(static_cast<std::size_t>(rows));
  const auto free = [&](int r, Span s) {
    for (const Span& t : taken[static_cast<std::size_t>(r)])
      if (s.from <= t.to && t.from <= s.to) return false;  // one blank column between lines at least
    return true;
  };
  const int width = right - area.col;
  // Where each line starts: centred on its pixels, which it overruns where
  // glyphs are narrower than a column and falls short of where they are
  // wider. Lines one under the other from the same left pixel (the lines of
  // a prompt) keep a common left edge, the one their longest line gets.
  const auto centred_start = [&](const TextLine& line) {
    const int n = std::min(static_cast<int>(line.text.size()), width);
    const double centre = area.col + (line.x + line.right()) / 2.0 * across;
    return std::clamp(static_cast<int>(std::lround(centre - n / 2.0)), area.col, right - n);
  };
  std::vector<std::size_t> order(lines.size()), block(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) order[i] = block[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lines[a].y < lines[b].y; });
  for (const std::size_t i : order) {
    for (std::size_t j = 0; j < lines.size(); ++j) {
      const TextLine &a = lines[i], &b = lines[j];
      if (j != i && b.x == a.x && b.cell_width == a.cell_width && b.cell_height == a.cell_height && b.y < a.y &&
          a.y - b.y <= 2 * a.cell_height)
        block[i] = block[j];
    }
  }
  std::vector<int> block_start(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t longest = i;
    for (std::size_t j = 0; j < lines.size(); ++j)
      if (block[j] == block[i] && lines[j].text.size() > lines[longest].text.size()) longest = j;
    block_start[i] = centred_start(lines[longest]);
  }
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const TextLine& line = lines[index];
    // The line centred on its pixels, or with its block's left edge.
    const int n = std::min(static_cast<int>(line.text.size()), width);
    if (n <= 0 || !laid(line)) continue;
    const int from = std::clamp(block_start[index], area.col, right - n);
    const Span span{from, from + n};
    const int wanted = std::clamp(static_cast<int>(std::floor((line.y + line.bottom()) / 2.0 * down)), 0, rows - 1);
    // A line taken off its row goes at most two rows away; further it
    // would stand by other things than its own.
    int row = wanted;
    for (int step = 1; step <= 2 && !free(row, span); ++step) {
      if (wanted + step < rows && free(wanted + step, span))
        row = wanted + step;
      else if (wanted - step >= 0 && free(wanted - step, span))
        row = wanted - step;
    }
    taken[static_cast<std::size_t>(row)].push_back(span);
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const uint8_t ch = static_cast<uint8_t>(line.text[k]);
      frame.at(area.row + row, from + i) =
          coloured(ch == 0 ? U' ' : cp437_to_unicode(ch), line.ink[k], line.paper[k], two_levels);
      place(overlay, area.row + row, from + i,
            PointerFraction{(line.x + (static_cast<double>(k) + 0.5) * line.cell_width) / picture.width,
                            (line.y + line.cell_height / 2.0) / picture.height});
    }
  }
}

void lay_target_markers(TerminalFrame& frame, const PictureArea& area, const Frame& picture,
                        const std::vector<NotedTarget>& targets, int grid_cols, int grid_rows, bool two_levels,
                        CellOverlay& overlay) {
  if (area.width <= 0 || area.height <= 0 || picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height)
    return;
  const auto pixel = [&](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(std::clamp(y, 0, picture.height - 1)) * picture.width +
                          static_cast<std::size_t>(std::clamp(x, 0, picture.width - 1))];
  };
  for (const NotedTarget& t : targets) {
    double cx = t.x, cy = t.y, hw = t.half_width, hh = t.half_height;
    if (t.cells) {
      if (grid_cols <= 0 || grid_rows <= 0) continue;
      const double cw = static_cast<double>(picture.width) / grid_cols, ch = static_cast<double>(picture.height) / grid_rows;
      cx *= cw, cy *= ch, hw *= cw, hh *= ch;
    }
    if (cx < 0 || cy < 0 || cx > picture.width || cy > picture.height) continue;
    // The screen's colour is the one most round the target's box; the
    // target's the one most inside it besides that.
    const int x0 = static_cast<int>(cx - hw), x1 = static_cast<int>(cx + hw), y0 = static_cast<int>(cy - hh),
              y1 = static_cast<int>(cy + hh);
    std::vector<std::pair<Rgb, int>> inside, around;
    const auto count = [](std::vector<std::pair<Rgb, int>>& counts, Rgb c) {
      for (auto& [colour, n] : counts)
        if (colour == c) {
          ++n;
          return;
        }
      counts.push_back({c, 1});
    };
    for (int y = std::max(y0 - 2, 0); y <= std::min(y1 + 2, picture.height - 1); ++y)
      for (int x = std::max(x0 - 2, 0); x <= std::min(x1 + 2, picture.width - 1); ++x) {
        count(x >= x0 && x <= x1 && y >= y0 && y <= y1 ? inside : around, pixel(x, y));
      }
    const auto most = [](const std::vector<std::pair<Rgb, int>>& counts, const Rgb* besides) -> std::optional<Rgb> {
      std::optional<std::pair<Rgb, int>> best;
      for (const auto& e : counts)
        if ((!besides || !(e.first == *besides)) && (!best || e.second > best->second)) best = e;
      return best ? std::optional<Rgb>(best->first) : std::nullopt;
    };
    const Rgb screen = most(around, nullptr).value_or(Rgb{});
    Rgb colour = most(inside, &screen).value_or(is_light(screen) ? Rgb{0, 0, 0} : Rgb{255, 255, 255});

    const int col = std::clamp(area.col + static_cast<int>(cx * area.width / picture.width), area.col,
                               std::min(area.col + area.width, frame.cols) - 1);
    const int row = std::clamp(area.row + static_cast<int>(cy * area.height / picture.height / 2), area.row,
                               std::min(area.row + area.cell_rows(), frame.rows) - 1);
    // The blur of the box goes; the marker alone stands for the target.
    const double across = static_cast<double>(area.width) / picture.width;
    const double down = static_cast<double>(area.height) / picture.height / 2;
    const int c0 = area.col + static_cast<int>(std::floor(x0 * across));
    const int c1 = area.col + static_cast<int>(std::ceil((x1 + 1) * across));
    const int r0 = area.row + static_cast<int>(std::floor(y0 * down));
    const int r1 = area.row + static_cast<int>(std::ceil((y1 + 1) * down));
    for (int r = std::max(r0, area.row); r < std::min({r1, area.row + area.cell_rows(), frame.rows}); ++r)
      for (int c = std::max(c0, area.col); c < std::min({c1, area.col + area.width, frame.cols}); ++c)
        frame.at(r, c) = coloured(U' ', screen, screen, two_levels);
    TerminalCell cell = coloured(U'┼', screen, colour, false);
    if (two_levels) {
      // The other level than the screen round it.
      const bool light = is_light(screen);
      cell.fg = light ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
      cell.bg = light ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    }
    frame.at(row, col) = cell;
    place(overlay, row, col, PointerFraction{cx / picture.width, cy / picture.height});
  }
}

}  // namespace host
