/*
 * Sorts the usable texts by position, then walks them once, extending the newest line or opening
 * another, with one ink and one paper entry kept per character.
 */
#include "host/ui/text_lines.h"

#include <algorithm>
#include <cmath>

namespace host {

std::vector<TextLine> text_lines(const std::vector<NotedText>& texts) {
  std::vector<const NotedText*> order;
  for (const NotedText& t : texts)
    if (!t.text.empty() && t.cell_width > 0 && t.cell_height > 0) order.push_back(&t);
  // Each text is compared only with the newest line, so pieces at one height must arrive together,
  // left to right.
  std::stable_sort(order.begin(), order.end(), [](const NotedText* a, const NotedText* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  std::vector<TextLine> lines;
  for (const NotedText* t : order) {
    const std::size_t n = t->text.size();
    if (!lines.empty()) {
      TextLine& last = lines.back();
      const int gap = t->x - last.right();
      if (last.y == t->y && last.cell_width == t->cell_width && last.cell_height == t->cell_height && gap >= 0 &&
          gap < 2 * t->cell_width) {
        // Rounded to whole characters: at width 8, a gap of 3 pixels gives no blank, 4 gives one
        // and 12 gives two.
        const auto blanks = static_cast<std::size_t>(std::lround(static_cast<double>(gap) / t->cell_width));
        last.text.append(blanks, ' ');
        // back() is there to copy because empty texts were dropped above.
        last.ink.insert(last.ink.end(), blanks, last.ink.back());
        last.paper.insert(last.paper.end(), blanks, last.paper.back());
        last.text += t->text;
        last.ink.insert(last.ink.end(), n, t->ink);
        last.paper.insert(last.paper.end(), n, t->paper);
        continue;
      }
    }
    lines.push_back(TextLine{t->x, t->y, t->cell_width, t->cell_height, t->text, std::vector<Rgb>(n, t->ink),
                             std::vector<Rgb>(n, t->paper)});
  }
  return lines;
}

}  // namespace host
