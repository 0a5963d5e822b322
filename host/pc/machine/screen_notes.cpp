#include "host/pc/machine/screen_notes.h"

#include <algorithm>

namespace host {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\0'; }

bool overlap(const NotedText& a, const NotedText& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// a / b rounded down, for b > 0.
int floor_div(int a, int b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// The characters i of `text` whose cells share a pixel column with
// [x0, x1): first <= i < last, both within the text.
struct CharRange {
  std::size_t first, last;
};
CharRange chars_across(const NotedText& text, int x0, int x1) {
  // Cell i spans [x + w i, x + w (i + 1)): it reaches past x0 from
  // i = floor((x0 - x) / w) on, and begins before x1 up to
  // i = ceil((x1 - x) / w) - 1.
  const int w = text.cell_width;
  const int n = static_cast<int>(text.text.size());
  const int first = std::clamp(floor_div(x0 - text.x, w), 0, n);
  const int last = std::clamp(-floor_div(text.x - x1, w), first, n);
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

// What is left of `old` where `top` is drawn over it: the runs of its
// characters that no glyph of `top` covers, blanks at their ends dropped.
// The two overlap (overlap()), so every row of `old` meets one of `top`:
// only the columns decide.
std::vector<NotedText> uncovered(const NotedText& old, const NotedText& top) {
  std::vector<bool> hidden(old.text.size(), false);
  bool any = false;
  for (std::size_t j = 0; j < top.text.size(); ++j) {
    if (is_blank(top.text[j])) continue;  // a blank glyph draws nothing over what is there
    const int x0 = top.x + top.cell_width * static_cast<int>(j);
    const CharRange under = chars_across(old, x0, x0 + top.cell_width);
    for (std::size_t i = under.first; i < under.last; ++i) hidden[i] = any = true;
  }
  if (!any) return {old};
  std::vector<NotedText> pieces;
  std::size_t i = 0;
  while (i < old.text.size()) {
    while (i < old.text.size() && (hidden[i] || is_blank(old.text[i]))) ++i;
    std::size_t end = i;
    while (end < old.text.size() && !hidden[end]) ++end;
    while (end > i && is_blank(old.text[end - 1])) --end;
    if (end > i) {
      NotedText piece = old;
      piece.x = old.x + old.cell_width * static_cast<int>(i);
      piece.text = old.text.substr(i, end - i);
      pieces.push_back(std::move(piece));
    }
    i = std::max(end, i + 1);
  }
  return pieces;
}

}  // namespace

void ScreenNoteRecord::take(const pc::ScreenNote& note) {
  switch (note.kind) {
    case pc::ScreenNote::Kind::kText: {
      // Blanks alone show nothing to read and hide nothing noted.
      if (note.width == 0 || note.height == 0 || std::all_of(note.text.begin(), note.text.end(), is_blank)) return;
      NotedText text{note.x, note.y, note.width, note.height, note.colour, std::string(note.text)};
      // A text drawn over another hides the characters of the older one
      // that its glyphs cover; the rest of the older one still shows.
      if (std::any_of(notes_.texts.begin(), notes_.texts.end(), [&](const NotedText& old) { return overlap(old, text); })) {
        std::vector<NotedText> kept;
        kept.reserve(notes_.texts.size() + 1);
        for (NotedText& old : notes_.texts) {
          if (!overlap(old, text)) {
            kept.push_back(std::move(old));
            continue;
          }
          for (NotedText& piece : uncovered(old, text)) kept.push_back(std::move(piece));
        }
        notes_.texts = std::move(kept);
      }
      if (notes_.texts.size() >= kMaxTexts)
        notes_.texts.erase(notes_.texts.begin(),
                           notes_.texts.begin() + static_cast<std::ptrdiff_t>(notes_.texts.size() - kMaxTexts + 1));
      notes_.texts.push_back(std::move(text));
      return;
    }
    case pc::ScreenNote::Kind::kTarget: {
      NotedTarget target{note.cells, note.x, note.y, note.width, note.height};
      std::erase(notes_.targets, target);
      if (notes_.targets.size() >= kMaxTargets) notes_.targets.erase(notes_.targets.begin());
      notes_.targets.push_back(target);
      return;
    }
    case pc::ScreenNote::Kind::kTargetGone:
      std::erase_if(notes_.targets, [&](const NotedTarget& t) {
        return t.cells == note.cells && t.x == note.x && t.y == note.y;
      });
      return;
  }
}

void ScreenNoteRecord::clear() {
  notes_.texts.clear();
  notes_.targets.clear();
}

ScreenNotes notes_on_glass(const ScreenNotes& noted, const Frame& frame, const std::function<Rgb(uint8_t)>& colour_of) {
  ScreenNotes shown;
  shown.targets = noted.targets;
  shown.width = frame.width;
  shown.height = frame.height;
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() < static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
    return shown;
  const auto pixel = [&](int x, int y) { return frame.pixels[static_cast<std::size_t>(y) * frame.width + x]; };
  for (const NotedText& text : noted.texts) {
    const Rgb ink = colour_of(text.colour);
    NotedText seen = text;
    seen.ink = ink;
    // The paper: the colour most often met in the text's cells besides the ink.
    std::vector<std::pair<Rgb, int>> others;
    const int top = std::max(text.y, 0), bottom = std::min(text.bottom(), frame.height);
    for (std::size_t i = 0; i < text.text.size(); ++i) {
      if (is_blank(text.text[i])) continue;
      const int left = std::max(text.x + text.cell_width * static_cast<int>(i), 0);
      const int right = std::min(text.x + text.cell_width * static_cast<int>(i + 1), frame.width);
      bool inked = false;
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          const Rgb p = pixel(x, y);
          if (p == ink) {
            inked = true;
            continue;
          }
          auto found = std::find_if(others.begin(), others.end(), [&](const auto& e) { return e.first == p; });
          if (found == others.end())
            others.push_back({p, 1});
          else
            ++found->second;
        }
      if (!inked) seen.text[i] = ' ';
    }
    const std::size_t first = seen.text.find_first_not_of(" \0", 0, 2);
    if (first == std::string::npos) continue;
    const std::size_t last = seen.text.find_last_not_of(" \0", std::string::npos, 2);
    seen.x += seen.cell_width * static_cast<int>(first);
    seen.text = seen.text.substr(first, last - first + 1);
    const auto most = std::max_element(others.begin(), others.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // Glyphs that fill their cells leave no paper to see: the picture's
    // own colour behind them is unknown, and black is as good as any.
    seen.paper = most == others.end() ? Rgb{} : most->first;
    shown.texts.push_back(std::move(seen));
  }
  return shown;
}

}  // namespace host
