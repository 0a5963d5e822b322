#include "host/ui/status_line.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

constexpr uint64_t kS = StatusLine::kSecondNs;

FiledCalibration filed(uint32_t serial, int row = 4, int direction = 0) {
  FiledCalibration f;
  f.serial = serial;
  f.x = {1, 511, 1022};
  f.y = {2, 512, 1021};
  f.direction = direction;
  f.filed_row = row;
  return f;
}

// Raw points on the corner targets of an 80 x 25 screen; the first one
// touched at 0.4/0.4 when `misclick`.
std::array<FiledCalibration::Point, 4> corner_points(bool misclick) {
  const std::array<std::array<double, 2>, 4> t{{{1 / 80.0, 1 / 25.0}, {79 / 80.0, 1 / 25.0}, {79 / 80.0, 24 / 25.0},
                                               {1 / 80.0, 24 / 25.0}}};
  std::array<FiledCalibration::Point, 4> p{};
  for (std::size_t i = 0; i < 4; ++i) {
    const double fx = misclick && i == 0 ? 0.4 : t[i][0], fy = misclick && i == 0 ? 0.4 : t[i][1];
    p[i] = FiledCalibration::Point{static_cast<int>(fx * 1023), static_cast<int>(fy * 1023), t[i][0], t[i][1]};
  }
  return p;
}

// A calibration screen up from 0 s: the hint after 10 s without a touch,
// gone with a touch or a resting finger, timed anew for a new screen.
TEST(StatusLine, HintsHowToLeaveACalibrationScreenWithoutTouches) {
  struct Step {
    const char* what;
    uint64_t at_ns;
    bool screen;
    std::optional<uint64_t> last_touch_ns;
    bool touched;
    bool hint;
  };
  const Step steps[] = {
      {"screen up", 0, true, std::nullopt, false, false},
      {"just before 10 s", 10 * kS - 1, true, std::nullopt, false, false},
      {"10 s without a touch", 10 * kS, true, std::nullopt, false, true},
      {"a touch before the screen came up does not count", 11 * kS, true, 0, false, true},
      {"a touch at 12 s", 12 * kS, true, 12 * kS, false, false},
      {"10 s after the touch", 22 * kS, true, 12 * kS, false, true},
      {"a finger resting", 40 * kS, true, 12 * kS, true, false},
      {"the screen gone", 50 * kS, false, 12 * kS, false, false},
      {"a new screen", 51 * kS, true, 12 * kS, false, false},
      {"10 s into the new screen", 61 * kS, true, 12 * kS, false, true},
  };
  StatusLine status;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    DriverNews news;
    news.last_touch_ns = s.last_touch_ns;
    news.touched = s.touched;
    const StatusLine::Shown shown = status.update(news, s.screen, s.at_ns);
    EXPECT_EQ(!shown.empty() && shown.whole() == StatusLine::kNoTouchText, s.hint) << shown.whole();
    if (s.hint) {
      EXPECT_TRUE(shown.pressing);
    }
  }
}

TEST(StatusLine, CalibrationPartsNameRecordRowsAndDirection) {
  struct Case {
    const char* what;
    FiledCalibration filed;
    int row_in_force;
    std::vector<std::string> parts;
  };
  FiledCalibration misclicked = filed(1);
  misclicked.points = corner_points(true);
  FiledCalibration clean = filed(1, 4, 5);
  clean.points = corner_points(false);
  for (auto& p : *clean.points) {  // as an exchanged, X-mirrored panel reports them
    const int x = p.raw_x;
    p.raw_x = p.raw_y;
    p.raw_y = 1023 - x;
  }
  const Case cases[] = {
      {"the row filed is in force", filed(1), 4,
       {"Row 4 filed and in force: X 1 511 1022, Y 2 512 1021", "Panel direction 0: straight"}},
      {"filed under its own row, a stand-in in force", filed(1, 16, 7), 17,
       {"Row 16 filed, row 17 in force: X 1 511 1022, Y 2 512 1021",
        "Panel direction 7: axes exchanged, X and Y mirrored"}},
      {"a misclick warns first", misclicked, 4,
       {"Check: the top-left touch lies 24 % of the screen off its target",
        "Row 4 filed and in force: X 1 511 1022, Y 2 512 1021", "Panel direction 0: straight"}},
      {"points of a mounted panel that fit", clean, 4,
       {"Row 4 filed and in force: X 1 511 1022, Y 2 512 1021", "Panel direction 5: axes exchanged, X mirrored"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(calibration_parts(c.filed, c.row_in_force), c.parts);
  }
}

// New news presses for 15 s (shown even over a row of the screen), then
// stays for a row to spare; a new calibration, or new words, press again.
TEST(StatusLine, NewsPressesForAWhile) {
  StatusLine status;
  DriverNews news;
  news.load_warnings = "touch driver: /home/someone/data/QMPS2.INI holds 100 bytes, fewer than 528\n";
  StatusLine::Shown shown = status.update(news, false, 3 * kS);
  EXPECT_TRUE(shown.pressing);
  EXPECT_EQ(shown.parts, (std::vector<std::string>{"Settings file loaded with 1 warning (listed again at exit)",
                                                   "QMPS2.INI holds 100 bytes, fewer than 528"}));
  EXPECT_FALSE(status.update(news, false, 18 * kS).pressing);
  news.calibration = filed(1);
  news.row_in_force = 4;
  shown = status.update(news, false, 20 * kS);
  EXPECT_TRUE(shown.pressing);
  EXPECT_EQ(shown.parts.front().substr(0, 6), "Row 4 ");  // the calibration replaces the warnings
  EXPECT_TRUE(status.update(news, false, 35 * kS - 1).pressing);
  EXPECT_FALSE(status.update(news, false, 35 * kS).pressing);
  news.calibration = filed(2);
  EXPECT_TRUE(status.update(news, false, 40 * kS).pressing);
  EXPECT_FALSE(status.update(news, false, 55 * kS).pressing);
  news.row_in_force = 16;  // the page put another row in force: news again
  shown = status.update(news, false, 60 * kS);
  EXPECT_TRUE(shown.pressing);
  EXPECT_EQ(shown.parts.front().substr(0, 29), "Row 4 filed, row 16 in force:");
  EXPECT_TRUE(status.update(DriverNews{}, false, 41 * kS).empty());
}

// A real panel that stopped answering is said over the calibration's news:
// the touches the user makes go nowhere.
TEST(StatusLine, APanelsLastMessageComesFirst) {
  StatusLine status;
  DriverNews news;
  news.calibration = filed(1);
  news.row_in_force = 4;
  news.panel_messages = "the panel device /dev/input/event7 could not be taken for this program alone (busy)\n"
                        "the panel device /dev/input/event7 stopped answering (No such device)\n";
  const StatusLine::Shown shown = status.update(news, false, 3 * kS);
  EXPECT_TRUE(shown.pressing);
  EXPECT_EQ(shown.parts,
            (std::vector<std::string>{"Panel: the panel device /dev/input/event7 stopped answering (No such device)"}));
}

// Pieces that fit go on one line; else each in turn, cut to the width.
TEST(StatusLine, LineTakesPartsInTurnWhereTheyDoNotFit) {
  StatusLine::Shown shown;
  shown.parts = {"first part", "second", "third part is long"};
  shown.since_ns = 100 * kS;
  EXPECT_EQ(shown.line(80, 100 * kS), "first part | second | third part is long");
  const struct {
    uint64_t at_ns;
    const char* text;
  } turns[] = {{100 * kS, "first part"}, {104 * kS - 1, "first part"}, {104 * kS, "second"},
               {108 * kS, "third part"}, {112 * kS, "first part"}};
  for (const auto& t : turns) EXPECT_EQ(shown.line(10, t.at_ns), t.text) << t.at_ns;
  EXPECT_EQ(shown.line(0, 100 * kS), "");
}

}  // namespace
}  // namespace host
