// Where each of the five pages puts its window, its groups and its buttons,
// and that closing a page gives the main screen back cell for cell.
#include <gmock/gmock.h>

#include "tests/panel/scripted_panel_fixture.h"

namespace {

using namespace panel_test;

// Text cells, with all four edges inside the rectangle, so a width is right - left + 1.
struct Rect {
  int top, left, bottom, right;
};

// The expected geometry of one page and the way to reach it from the first screen.
struct PageLayout {
  const char* name;
  // Keys pressed from "Save & Exit", the entry current at the start. Three times Up goes by way of
  // Calibration and Acceleration to Mouse Speed on row 13.
  std::vector<const char*> to_entry;
  int entry_row;
  const char* title;
  Rect window;
  std::vector<Rect> groups;  // the first has the focus when the page opens
  int command_row;
  // Left edges of Cancel, OK and Apply, in that order.
  std::vector<int> command_columns;
  int command_width;
};
void PrintTo(const PageLayout& p, std::ostream* os) { *os << p.name; }

class PageLayoutTest : public ScriptedPanelTest, public testing::WithParamInterface<PageLayout> {};

// Compares the cells alone; mode, palette and cursor play no part.
bool same_cells(const host::TextScreen& a, const host::TextScreen& b) { return a.cells == b.cells; }

TEST_P(PageLayoutTest, WindowGroupsAndButtonsStandWhereTheyShould) {
  const PageLayout& p = GetParam();
  start(default_block());
  // `before` and `after` are both taken with the page's own entry current, so the highlight is the
  // same in both and any difference comes from the page.
  host::TextScreen before, page, after;
  Steps steps{main_menu()};
  for (const char* k : p.to_entry) steps.push_back(key(k));
  steps = steps + Steps{menu_on(p.entry_row, 10, [&before](const host::TextScreen& s) { before = s; }), key("Enter"),
                        when("the page's title",
                             [&p](const host::TextScreen& s) {
                               return s.row_text(p.window.top).find(p.title) != std::string::npos;
                             }),
                        // Let the page finish drawing: its last command stands.
                        when("the last command", [&p](const host::TextScreen& s) {
                          // The right end of the shadow under Apply. For the Virtual Button page
                          // that is row 19, column 48 + 8 = 56. The title appears earlier, so a
                          // copy taken on the title alone could catch a half-drawn page.
                          return s.at(p.command_row + 1, p.command_columns[2] + p.command_width).ch == 223;
                        }, [&page](const host::TextScreen& s) { page = s; }),
                        key("Esc"), menu_on(p.entry_row, 10, [&after](const host::TextScreen& s) { after = s; }),
                        key("Esc")};
  EXPECT_EQ(run(steps), 0);

  const Rect& w = p.window;
  const int width = w.right - w.left + 1;
  // Window frame 219 in 7/1; title centred in width - 2 columns on the top row.
  for (const auto& [row, col] : {std::pair{w.top, w.left}, {w.top, w.right}, {w.bottom, w.left}, {w.bottom, w.right}}) {
    EXPECT_EQ(page.at(row, col).ch, 219) << "corner " << row << "," << col << "\n" << page.text();
    EXPECT_EQ(page.at(row, col).attr, attr(7, 1)) << "corner " << row << "," << col;
  }
  const std::string title(p.title);
  // For Virtual Button the width is 60 - 22 + 1 = 39 and the title has 14 characters. That gives
  // 23 + (37 - 14) / 2 = 34, the odd column going to the right.
  const int title_column = w.left + 1 + (width - 2 - static_cast<int>(title.size())) / 2;
  EXPECT_TRUE(shows_at(page, w.top, title_column, title)) << page.row_text(w.top);
  // The title bar fills the top row between the two corners, so both of its ends are checked.
  EXPECT_EQ(page.at(w.top, w.left + 1).attr, attr(0, 7));
  EXPECT_EQ(page.at(w.top, w.right - 1).attr, attr(0, 7));
  EXPECT_EQ(page.at(w.bottom, w.left + 1).ch, 220);
  EXPECT_EQ(page.at((w.top + w.bottom) / 2, w.left).ch, 219);
  // Shadow two columns wide on the right from one row down, one row below from two columns in.
  for (const auto& [row, col] : {std::pair{w.top + 1, w.right + 1}, {w.top + 1, w.right + 2}, {w.bottom + 1, w.left + 2},
                                 {w.bottom + 1, w.right + 2}}) {
    EXPECT_EQ(page.at(row, col).attr, 0) << "shadow at " << row << "," << col;
  }
  // These two cells lie just outside the shadow and fix its offset: it must not start a column too
  // early or a row too high.
  EXPECT_NE(page.at(w.bottom + 1, w.left + 1).attr, 0) << "no shadow under the window's first column";
  EXPECT_NE(page.at(w.top, w.right + 1).attr, 0) << "no shadow beside the title row";

  for (size_t g = 0; g < p.groups.size(); ++g) {
    SCOPED_TRACE("group " + std::to_string(g + 1));
    const Rect& r = p.groups[g];
    // The frame tells the focus: double-line corners for the group that has it, single-line ones
    // for the others. Only Mouse Speed has a second group to show the single frame.
    const bool focused = g == 0;
    EXPECT_EQ(page.at(r.top, r.left).ch, focused ? 201 : 218) << page.text();
    EXPECT_EQ(page.at(r.top, r.right).ch, focused ? 187 : 191);
    EXPECT_EQ(page.at(r.bottom, r.left).ch, focused ? 200 : 192);
    EXPECT_EQ(page.at(r.bottom, r.right).ch, focused ? 188 : 217);
    EXPECT_EQ(page.at(r.top, r.left).attr, attr(0, 1));
    // The title begins two columns in from the corner, in its own colour over the frame.
    EXPECT_EQ(page.at(r.top, r.left + 2).attr, attr(11, 1)) << "the group title";
    EXPECT_EQ(page.at(r.top, r.left + 2).ch, ' ') << "titles start with a blank";
  }
  const char* labels[] = {"Cancel", "OK", "Apply"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(labels[i]);
    const int col = p.command_columns[i];
    const std::string label = labels[i];
    // In a button 8 wide, "Cancel" is padded by 1, "OK" by 3 and "Apply" by 1, the odd column
    // falling on the right.
    const int pad = (p.command_width - static_cast<int>(label.size())) / 2;
    EXPECT_TRUE(shows_at(page, p.command_row, col + pad, label)) << page.row_text(p.command_row);
    EXPECT_EQ(page.at(p.command_row, col).attr, attr(9, 6));
    EXPECT_EQ(page.at(p.command_row, col + p.command_width - 1).attr, attr(9, 6));
    EXPECT_EQ(page.at(p.command_row, col + p.command_width).ch, 220);
    // The lower shadow starts one column in, so the cell under the button's left edge stays blank.
    EXPECT_EQ(page.at(p.command_row + 1, col).ch, ' ');
    EXPECT_EQ(page.at(p.command_row + 1, col + 1).ch, 223);
  }

  // Compares the whole screen, so a cell of the window or its shadow left behind by the close
  // fails here.
  EXPECT_TRUE(same_cells(before, after)) << "before:\n" << before.text() << "after:\n" << after.text();
}

// Buttons 8 wide stand 11 columns apart, leaving 3 between them; those of Mouse Speed are 10 wide
// and 15 apart, leaving 5.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageLayoutTest,
    testing::Values(PageLayout{"VirtualButton", {"Down"}, 7, "Virtual Button", {3, 22, 21, 60}, {{6, 25, 16, 57}}, 18,
                               {26, 37, 48}, 8},
                    PageLayout{"FeedbackSound", {"Down", "Down"}, 9, "Feedback Sound", {3, 18, 21, 58}, {{6, 21, 16, 55}},
                               18, {23, 34, 45}, 8},
                    PageLayout{"CursorSupport", {"Down", "Down", "Down"}, 11, "Cursor Support", {3, 20, 17, 58},
                               {{5, 23, 13, 55}}, 15, {24, 35, 46}, 8},
                    PageLayout{"MouseSpeed", {"Up", "Up", "Up"}, 13, "Mouse Speed", {3, 14, 21, 63},
                               {{5, 17, 7, 60}, {8, 17, 17, 60}}, 19, {19, 34, 49}, 10},
                    PageLayout{"Acceleration", {"Up", "Up"}, 15, "Acceleration", {3, 22, 21, 60}, {{6, 25, 16, 57}}, 18,
                               {26, 37, 48}, 8}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
