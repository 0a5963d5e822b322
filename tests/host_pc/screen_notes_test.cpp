// The record of what a program drew as pixels: a text drawn over another
// takes away the characters it covers, the record stays bounded, a mode set
// clears it, and only what the glass still shows is read back.
#include "host/pc/machine/screen_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pc/machine/emulated_pc.h"
#include "tests/support/program_run.h"

namespace {

pc::ScreenNote text_note(int x, int y, std::string_view text, int width = 8, int height = 16, uint8_t colour = 7) {
  pc::ScreenNote note;
  note.x = static_cast<int16_t>(x);
  note.y = static_cast<int16_t>(y);
  note.width = static_cast<uint8_t>(width);
  note.height = static_cast<uint8_t>(height);
  note.colour = colour;
  note.text = text;
  return note;
}

struct Piece {
  int x;
  std::string text;
  friend bool operator==(const Piece&, const Piece&) = default;
};

void PrintTo(const Piece& p, std::ostream* os) { *os << p.x << ":\"" << p.text << '"'; }

std::vector<Piece> pieces(const host::ScreenNoteRecord& record) {
  std::vector<Piece> out;
  for (const host::NotedText& t : record.notes().texts) out.push_back(Piece{t.x, t.text});
  return out;
}

struct DrawnOver {
  const char* name;
  pc::ScreenNote later;
  std::vector<Piece> left;  // what remains of "Press [ESC] to Exit Test" at 0, 0 (8 x 16 cells), then the later text
};

void PrintTo(const DrawnOver& d, std::ostream* os) { *os << d.name; }

class TextsDrawnOver : public ::testing::TestWithParam<DrawnOver> {};

TEST_P(TextsDrawnOver, KeepWhatTheLaterTextDoesNotCover) {
  const DrawnOver& d = GetParam();
  host::ScreenNoteRecord record;
  record.take(text_note(0, 0, "Press [ESC] to Exit Test"));
  record.take(d.later);
  EXPECT_EQ(pieces(record), d.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextsDrawnOver,
    ::testing::Values(
        DrawnOver{"a_word_over_the_middle", text_note(48, 0, "[ESC]"),
                  {{0, "Press"}, {96, "to Exit Test"}, {48, "[ESC]"}}},
        DrawnOver{"the_whole_line", text_note(0, 0, "Press [ESC] to Exit Test"), {{0, "Press [ESC] to Exit Test"}}},
        DrawnOver{"the_next_line", text_note(0, 16, "Press [ESC]"), {{0, "Press [ESC] to Exit Test"}, {0, "Press [ESC]"}}},
        // Half a cell down still hides the characters it reaches.
        DrawnOver{"half_a_line_lower", text_note(0, 8, "Pr"), {{16, "ess [ESC] to Exit Test"}, {0, "Pr"}}},
        // Blank glyphs draw nothing over what is there.
        DrawnOver{"blanks_round_a_word", text_note(0, 0, "      [ESC]      "),
                  {{0, "Press"}, {96, "to Exit Test"}, {0, "      [ESC]      "}}},
        DrawnOver{"a_larger_glyph", text_note(100, 0, "C", 24, 48), {{0, "Press [ESC]"}, {128, "xit Test"}, {100, "C"}}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(ScreenNoteRecord, ThousandsOfStringsKeepTheNewest) {
  host::ScreenNoteRecord record;
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i) texts.push_back("line " + std::to_string(i));
  // Each on a place of its own, so that none covers another.
  for (int i = 0; i < 5000; ++i) record.take(text_note(i % 50 * 100, i / 50 * 16, texts[static_cast<size_t>(i)]));
  const auto& kept = record.notes().texts;
  ASSERT_EQ(kept.size(), host::ScreenNoteRecord::kMaxTexts);
  EXPECT_EQ(kept.front().text, "line " + std::to_string(5000 - host::ScreenNoteRecord::kMaxTexts));
  EXPECT_EQ(kept.back().text, "line 4999");
}

TEST(ScreenNoteRecord, AModeSetClearsIt) {
  test_support::TempFolder dir;
  host::EmulatedPc pc(host::PcConfig{dir.path()});
  pc.note(text_note(0, 0, "CALIBRATION"));
  pc::ScreenNote target;
  target.kind = pc::ScreenNote::Kind::kTarget;
  target.x = 8, target.y = 16, target.width = 8, target.height = 16;
  pc.note(target);
  ASSERT_EQ(pc.screen_notes().texts.size(), 1u);
  ASSERT_EQ(pc.screen_notes().targets.size(), 1u);
  pc::Regs r;
  r.ax = 0x0012;
  pc.intr(0x10, r);
  EXPECT_TRUE(pc.screen_notes().texts.empty());
  EXPECT_TRUE(pc.screen_notes().targets.empty());
}

// A glass of two 8 x 16 cells, pixel value v shown as grey v.
struct Glass {
  const char* name;
  bool first_inked, second_inked;
  const char* read;  // nothing: the text is gone
  int x;
};

void PrintTo(const Glass& g, std::ostream* os) { *os << g.name; }

class NotesOnGlass : public ::testing::TestWithParam<Glass> {};

TEST_P(NotesOnGlass, ReadOnlyTheCharactersWithInk) {
  const Glass& g = GetParam();
  host::Frame frame;
  frame.width = 24;
  frame.height = 16;
  frame.pixels.assign(24 * 16, host::Rgb{3, 3, 3});  // the paper
  if (g.first_inked) frame.pixels[5 * 24 + 3] = host::Rgb{7, 7, 7};
  if (g.second_inked) frame.pixels[9 * 24 + 12] = host::Rgb{7, 7, 7};
  frame.pixels[23] = host::Rgb{9, 9, 9};  // beside the text: neither ink nor paper
  host::ScreenNoteRecord record;
  record.take(text_note(0, 0, "AB"));
  const host::ScreenNotes shown = host::notes_on_glass(
      record.notes(), frame, [](uint8_t v) { return host::Rgb{v, v, v}; });
  EXPECT_EQ(shown.width, 24);
  EXPECT_EQ(shown.height, 16);
  if (!g.read) {
    EXPECT_TRUE(shown.texts.empty());
    return;
  }
  ASSERT_EQ(shown.texts.size(), 1u);
  EXPECT_EQ(shown.texts[0].text, g.read);
  EXPECT_EQ(shown.texts[0].x, g.x);
  EXPECT_EQ(shown.texts[0].ink, (host::Rgb{7, 7, 7}));
  EXPECT_EQ(shown.texts[0].paper, (host::Rgb{3, 3, 3}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NotesOnGlass,
                         ::testing::Values(Glass{"both_shown", true, true, "AB", 0},
                                           // A glyph file cut short: the characters drawn so far.
                                           Glass{"the_first_only", true, false, "A", 0},
                                           Glass{"the_second_only", false, true, "B", 8},
                                           // A box filled over it.
                                           Glass{"none", false, false, nullptr, 0}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
