#include "host/ui/terminal_graphics_cells.h"

#include <algorithm>
#include <map>

#include "host/base/cp437.h"
#include "host/ui/terminal_colour.h"

namespace host {
namespace {

constexpr int kCharWidth = 8;
// A cell whose pixels agree with its glyph less than this has been drawn
// over since the BIOS wrote it.
constexpr double kStillShown = 0.9;

// The colours of a cell's pixels and how often each comes: a cell has few.
class ColourCount {
 public:
  void add(Rgb c) {
    for (auto& [colour, n] : counts_)
      if (colour == c) {
        ++n;
        return;
      }
    counts_.push_back({c, 1});
  }
  bool empty() const { return counts_.empty(); }
  // Ties go to the colour met first; with nothing counted the result is Rgb{} and 0.
  std::pair<Rgb, int> most_common() const {
    std::pair<Rgb, int> best{Rgb{}, 0};
    for (const auto& entry : counts_)
      if (entry.second > best.second) best = entry;
    return best;
  }

 private:
  std::vector<std::pair<Rgb, int>> counts_;
};

struct Candidate {
  // Tells a real candidate from the default one that the map's operator[] creates.
  bool held = false;
  int count = 0;
  TerminalCell cell;
  PointerFraction at;
};

}  // namespace

std::optional<PointerFraction> CellOverlay::fraction(int row, int col) const {
  for (const Placed& p : placed)
    if (p.row == row && p.col == col) return p.at;
  return std::nullopt;
}

namespace {

// Letters, digits and signs of the ROM font: what reads as text rather
// than as a shape (the frame, a target, a lamp).
bool reads_as_text(uint8_t ch, char32_t shown) {
  if (ch < 0x21 || ch == 0x7F || ch == 0xFF || (ch >= 0xB0 && ch <= 0xDF)) return false;
  return shown == cp437_to_unicode(ch);
}

// Cells of text one after the other on a BIOS row, with single blanks
// between words, as lines in pixels.
void add_text_cell(std::vector<TextLine>& lines, int row, int col, int height, uint8_t ch, Rgb fg, Rgb bg) {
  if (!lines.empty()) {
    TextLine& last = lines.back();
    const int next = last.right() / kCharWidth;
    if (last.y == row * height && col >= next && col <= next + 1) {
      if (col == next + 1) {
        last.text += ' ';
        last.ink.push_back(last.paper.back());
        last.paper.push_back(last.paper.back());
      }
      last.text += static_cast<char>(ch);
      last.ink.push_back(fg);
      last.paper.push_back(bg);
      return;
    }
  }
  lines.push_back(TextLine{col * kCharWidth, row * height, kCharWidth, height, std::string(1, static_cast<char>(ch)),
                           {fg}, {bg}});
}

}  // namespace

CellOverlay overlay_bios_cells(TerminalFrame& frame, const PictureArea& area, const Frame& picture,
                               const TextScreen& screen, const GlyphSource& glyph, ShapeSet shapes, bool two_levels,
                               std::vector<TextLine>* texts) {
  CellOverlay overlay;
  if (!screen.bios_cells || screen.cols <= 0 || screen.rows <= 0 || area.width <= 0 || area.height <= 0) return overlay;
  if (picture.width != screen.cols * kCharWidth || picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height)
    return overlay;
  const int height = picture.height / screen.rows;
  if (height < 1 || height > 32) return overlay;
  // Where a terminal column holds less than two thirds of a character the
  // half blocks show the glyphs themselves; text is laid as text whenever
  // the picture is smaller than the screen.
  const bool shapes_laid = area.width * 2 <= screen.cols * 3;
  const bool text_laid = texts && area.width < picture.width;
  if (!shapes_laid && !text_laid) return overlay;

  std::array<int, 256> count{};
  for (const ScreenCell& cell : screen.cells) ++count[cell.ch];
  std::map<int, Candidate> best;  // by terminal cell index
  // Each character's glyph and its terminal character, worked out once a frame.
  struct Glyph {
    std::array<uint8_t, 32> rows;
    char32_t shown;
  };
  std::map<uint8_t, Glyph> glyphs;

  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.cols; ++c) {
      const ScreenCell source = screen.at(r, c);
      if (source.ch == ' ' || source.ch == 0 || source.ch == 0xFF) continue;
      auto found = glyphs.find(source.ch);
      if (found == glyphs.end()) {
        const std::array<uint8_t, 32> rows = glyph(source.ch);
        const std::span<const uint8_t> drawn(rows.data(), static_cast<size_t>(height));
        found = glyphs.emplace(source.ch, Glyph{rows, terminal_character(source.ch, drawn, shapes)}).first;
      }
      const bool text = reads_as_text(source.ch, found->second.shown);
      if (text ? !text_laid : !shapes_laid) continue;
      const std::array<uint8_t, 32>& rows = found->second.rows;

      ColourCount ink, paper;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < kCharWidth; ++x) {
          const Rgb p = picture.pixels[static_cast<size_t>((r * height + y) * picture.width + c * kCharWidth + x)];
          ((rows[static_cast<size_t>(y)] & (0x80 >> x)) ? ink : paper).add(p);
        }
      if (ink.empty()) continue;  // a glyph without pixels shows nothing
      const auto [fg, fg_count] = ink.most_common();
      const auto [bg, bg_count] = paper.most_common();
      if (!paper.empty() && fg == bg) continue;
      if (fg_count + bg_count < kStillShown * height * kCharWidth) continue;
      if (text) {
        add_text_cell(*texts, r, c, height, source.ch, fg, bg);
        continue;
      }

      Candidate candidate;
      candidate.held = true;
      candidate.count = count[source.ch];
      candidate.cell.ch = found->second.shown;
      candidate.cell.plain = false;
      candidate.cell.fg = fg;
      candidate.cell.bg = bg;
      if (two_levels) {
        const bool light = is_light(fg);
        candidate.cell.fg = light || !is_light(bg) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        candidate.cell.bg = light || !is_light(bg) ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
      }
      candidate.at = PointerFraction{(c + 0.5) / screen.cols, (r + 0.5) / screen.rows};

      const int col = area.col + (c * kCharWidth + kCharWidth / 2) * area.width / picture.width;
      const int row = area.row + (r * height + height / 2) * area.height / picture.height / 2;
      if (row < 0 || row >= frame.rows || col < 0 || col >= frame.cols) continue;
      Candidate& held = best[row * frame.cols + col];
      if (!held.held || candidate.count < held.count) held = candidate;
    }
  }
  for (const auto& [index, candidate] : best) {
    const int row = index / frame.cols, col = index % frame.cols;
    frame.at(row, col) = candidate.cell;
    overlay.placed.push_back(CellOverlay::Placed{row, col, candidate.at});
  }
  return overlay;
}

}  // namespace host
