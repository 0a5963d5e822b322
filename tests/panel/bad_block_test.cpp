// A driver block with bytes outside their value sets: the panel still shows
// a value, draws nothing outside its elements, and writes the bytes back as
// they came unless the user changes them.
#include <gmock/gmock.h>

#include "tests/panel/scripted_panel_fixture.h"

namespace {

using namespace panel_test;

struct BadByte {
  const char* name;
  // Zero-based index into the driver block; the same position is expected in the settings file.
  size_t byte;
  uint8_t value;
  int entry_row;  // the main-menu entry showing it; 0 for none
};
void PrintTo(const BadByte& c, std::ostream* os) { *os << c.name; }

class BadBlockTest : public ScriptedPanelTest, public testing::WithParamInterface<BadByte> {
 protected:
  // Built afresh from the default block on each call, so the block the test expects at the end
  // cannot have been altered by the run.
  std::vector<uint8_t> bad_block() const {
    std::vector<uint8_t> block = default_block();
    block[GetParam().byte] = GetParam().value;
    return block;
  }
};

// The option group's title stands on row 5 or 6, whichever the page has.
bool shows_options(const host::TextScreen& s) {
  return s.row_text(5).find(" Options ") != std::string::npos || s.row_text(6).find(" Options ") != std::string::npos;
}

// An empty string counts as blank too, since find_first_not_of finds nothing in it.
bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

TEST_P(BadBlockTest, TheMenuShowsSomeValueAndTheFileGetsTheByteBack) {
  const BadByte& b = GetParam();
  start(bad_block());
  host::TextScreen s;
  // The callback copies the screen while the menu is up; Esc then leaves the program, which must
  // still end with code 0.
  EXPECT_EQ(run({main_menu([&s](const host::TextScreen& x) { s = x; }), key("Esc")}), 0);
  EXPECT_TRUE(shows_at(s, 0, 13, "TouchScreen - DOS Glidex Control Panel Version 7.2.PS2")) << s.row_text(0);
  // Row 0 means that no menu entry shows the byte, as for byte 11, so just the title and the
  // untouched file are checked.
  if (b.entry_row != 0) {
    const std::string row = s.row_text(b.entry_row);
    // The value field is the 40 columns from 30 to 69. Which text stands there is left open, as
    // long as there is one.
    EXPECT_FALSE(blank(std::string_view(row).substr(30, 40))) << "no value text: " << row;
    // 205 is the double horizontal line of the DOS character set. Finding it right below the
    // value's first column shows that the text did not run over into the next row.
    EXPECT_EQ(s.at(b.entry_row + 1, 30).ch, 205) << "the line under a value";
  }
  EXPECT_THAT(setting_commands(), testing::IsEmpty());
  EXPECT_EQ(settings_file(), first_bytes(bad_block()));
}

// Most settings get a value below their set and one above it. Bytes 7 and 8 share menu row 13,
// because one entry shows both speeds. The lambda turns each name into the test's suffix, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bytes, BadBlockTest,
    testing::Values(BadByte{"VirtualButton0", 2, 0, 7}, BadByte{"VirtualButton9", 2, 9, 7},
                    BadByte{"Feedback0", 3, 0, 9}, BadByte{"Feedback9", 3, 9, 9}, BadByte{"CursorSupport0", 5, 0, 11},
                    BadByte{"CursorSupport4", 5, 4, 11}, BadByte{"Acceleration0", 6, 0, 15},
                    BadByte{"Acceleration255", 6, 255, 15}, BadByte{"Horizontal0", 7, 0, 13},
                    BadByte{"Horizontal99", 7, 99, 13}, BadByte{"Vertical0", 8, 0, 13},
                    BadByte{"Vertical99", 8, 99, 13}, BadByte{"CalibrationMode50", 11, 50, 0}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// An option page opened over a value that names no option marks none;
// "OK" then sends nothing and the byte goes back to the file as it came.
struct UnmarkedPage {
  const char* name;
  size_t byte;
  uint8_t value;
  // Keys pressed on the main menu to reach the page's entry, before Enter opens it.
  std::vector<const char*> to_entry;
  int entry_row;
  // Options stand two rows apart: a first row of 8 with 4 options means rows 8, 10, 12 and 14. The
  // column is that of the opening parenthesis.
  int first_option_row, option_column, options;
};
void PrintTo(const UnmarkedPage& c, std::ostream* os) { *os << c.name; }

class UnmarkedOptionPage : public ScriptedPanelTest, public testing::WithParamInterface<UnmarkedPage> {};

TEST_P(UnmarkedOptionPage, OkWithoutAChoiceSendsNothing) {
  const UnmarkedPage& p = GetParam();
  std::vector<uint8_t> block = default_block();
  block[p.byte] = p.value;
  start(block);
  host::TextScreen page, before;
  Steps steps{main_menu([&before](const host::TextScreen& x) { before = x; })};
  for (const char* k : p.to_entry) steps.push_back(key(k));
  // The page is copied before any key reaches it, so it shows the state it opened in. Tab then
  // goes to "Cancel", Right to "OK", and Enter closes the page without an option having been
  // picked.
  steps = steps + Steps{menu_on(p.entry_row, 10), key("Enter"),
                        when("the option group", shows_options, [&page](const host::TextScreen& x) { page = x; }),
                        key("Tab"), key("Right"), key("Enter"), menu_on(p.entry_row, 10), key("Esc")};
  EXPECT_EQ(run(steps), 0);

  for (int k = 0; k < p.options; ++k) {
    const int row = p.first_option_row + 2 * k;
    EXPECT_EQ(page.at(row, p.option_column).ch, '(') << page.row_text(row);
    // The mark's cell lies between the parentheses, one column right of the opening one. A chosen
    // option has character 4 there, so a blank proves that the odd value was not mapped to some
    // option.
    EXPECT_EQ(page.at(row, p.option_column + 1).ch, ' ') << "option " << k + 1 << " marked: " << page.row_text(row);
  }
  // Nothing drawn outside the window: the rows above it are as before.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(page.row_text(row), before.row_text(row)) << "row " << row;
  EXPECT_THAT(setting_commands(), testing::IsEmpty());
  EXPECT_EQ(settings_file(), first_bytes(block));
}

// The menu wraps: one Down reaches row 7, while two Ups from the same start reach row 15 near the
// bottom. The numbers after the keys are entry row, first option row, option column and option
// count.
INSTANTIATE_TEST_SUITE_P(
    Pages, UnmarkedOptionPage,
    testing::Values(UnmarkedPage{"VirtualButton0", 2, 0, {"Down"}, 7, 8, 28, 4},
                    UnmarkedPage{"VirtualButton9", 2, 9, {"Down"}, 7, 8, 28, 4},
                    UnmarkedPage{"Feedback0", 3, 0, {"Down", "Down"}, 9, 8, 24, 4},
                    UnmarkedPage{"CursorSupport4", 5, 4, {"Down", "Down", "Down"}, 11, 7, 26, 3},
                    UnmarkedPage{"Acceleration255", 6, 255, {"Up", "Up"}, 15, 8, 28, 4}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A speed outside 1-20 keeps its value while its slider is not moved: "OK"
// sends (and the file keeps) it as it came. Its thumb stays on the track.
struct OddSpeeds {
  const char* name;
  uint8_t horizontal, vertical;
};
void PrintTo(const OddSpeeds& c, std::ostream* os) { *os << c.name; }

class OddSpeedPage : public ScriptedPanelTest, public testing::WithParamInterface<OddSpeeds> {};

TEST_P(OddSpeedPage, OkWithoutMovingKeepsBothSpeeds) {
  const OddSpeeds& p = GetParam();
  std::vector<uint8_t> block = default_block();
  block[7] = p.horizontal;
  block[8] = p.vertical;
  start(block);
  host::TextScreen page, before;
  // Three Ups reach the speed entry on row 13. On the page the first Tab goes from the switch to
  // the sliders and the second to the command row, so no arrow key ever touches a slider before
  // "OK".
  EXPECT_EQ(run({main_menu([&before](const host::TextScreen& x) { before = x; }), key("Up"), key("Up"), key("Up"),
                 menu_on(13, 10), key("Enter"),
                 when_at(8, 19, " Adjustment ", [&page](const host::TextScreen& x) { page = x; }), key("Tab"),
                 key("Tab"), key("Right"), key("Enter"), menu_on(13, 10), key("Esc")}),
            0);
  for (const pc::Regs& r : driver.calls_of(0x8005)) {
    EXPECT_EQ(r.bx, 5);
    // Horizontal is the high byte and vertical the low one: 99 and 0 give 25344, 0 and 99 give 99,
    // and 255 twice gives 65535.
    EXPECT_EQ(r.dx, p.horizontal * 256 + p.vertical);
  }
  EXPECT_EQ(settings_file(), first_bytes(block));

  // Thumbs (219 in 14/1) only on the tracks, columns 35-54 of rows 11 and 15.
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const bool on_track = (row == 11 || row == 15) && col >= 35 && col <= 54;
      // The colour has to be compared as well, because the window's sides are also drawn with
      // character 219, in 7/1.
      if (!on_track && page.at(row, col).ch == 219 && page.at(row, col).attr == attr(14, 1))
        ADD_FAILURE() << "a thumb at " << row << "," << col << "\n" << page.text();
    }
  for (int row : {10, 12, 14, 16}) {
    // Rows 10 and 14 are the tops of the two inner frames (remainder 2, character 194) and rows 12
    // and 16 their bottoms (remainder 0, character 193). Columns 34 and 55 border the track
    // directly, so a thumb one cell off would overwrite them.
    EXPECT_EQ(page.at(row, 34).ch, row % 4 == 2 ? 194 : 193) << "inner frame, row " << row << "\n" << page.text();
    EXPECT_EQ(page.at(row, 55).ch, row % 4 == 2 ? 194 : 193) << "inner frame, row " << row << "\n" << page.text();
  }
  for (int row : {11, 15}) {
    EXPECT_EQ(page.at(row, 34).ch, 179) << "inner frame, row " << row << "\n" << page.text();
    EXPECT_EQ(page.at(row, 55).ch, 179) << "inner frame, row " << row << "\n" << page.text();
    EXPECT_EQ(page.at(row, 57).ch, 179) << "outer frame, row " << row << "\n" << page.text();
  }
  for (int row : {9, 13}) {
    EXPECT_FALSE(blank(page.row_text(row).substr(36, 16))) << "no value text on row " << row << "\n" << page.text();
  }
  for (int row = 0; row < 3; ++row) EXPECT_EQ(page.row_text(row), before.row_text(row)) << "row " << row;
}

// The first two cases swap their values, so each slider meets one speed below its range and one
// above it; 255 is the largest a byte can hold.
INSTANTIATE_TEST_SUITE_P(Speeds, OddSpeedPage,
                         testing::Values(OddSpeeds{"ZeroAndNinetyNine", 0, 99}, OddSpeeds{"NinetyNineAndZero", 99, 0},
                                         OddSpeeds{"TwoHundredFiftyFive", 255, 255}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
