/*
 * Keeps a bounded record of noted texts and targets, fed one note at a time through take(). Both
 * lists run from oldest to newest, so a full list drops its front entry.
 */
#include "host/pc/screen_notes.h"

#include <algorithm>

namespace host {
namespace {

// The comparisons are strict, so boxes that only touch do not overlap: a.right() equal to b.x is
// no hit.
bool overlap(const NotedText& a, const NotedText& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

void ScreenNoteRecord::take(const pc::ScreenNote& note) {
  switch (note.kind) {
    case pc::ScreenNote::Kind::kText: {
      if (note.text.empty()) return;
      NotedText text{note.x, note.y, note.width, note.height, note.colour, std::string(note.text)};
      // A text drawn over another hides it where they meet; the older one
      // is taken to be gone as a whole.
      std::erase_if(notes_.texts, [&](const NotedText& old) { return overlap(old, text); });
      if (notes_.texts.size() >= kMaxTexts) notes_.texts.erase(notes_.texts.begin());
      notes_.texts.push_back(std::move(text));
      return;
    }
    case pc::ScreenNote::Kind::kTarget: {
      NotedTarget target{note.cells, note.x, note.y, note.width, note.height};
      // Noting an equal target again moves it to the newest end instead of storing it twice.
      std::erase(notes_.targets, target);
      if (notes_.targets.size() >= kMaxTargets) notes_.targets.erase(notes_.targets.begin());
      notes_.targets.push_back(target);
      return;
    }
    case pc::ScreenNote::Kind::kTargetGone:
      // Only cells and position must match; the size in the note is ignored.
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

}  // namespace host
