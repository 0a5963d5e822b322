// The control panel as a user drives it: session scripts over the real
// program, with keys and with touches through the simulated panel and
// driver (stream mode: the button is down while the finger is).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/padconf_session.h"

namespace {

using namespace padconf_scenario;

std::string hex(uint8_t byte) {
  const char* digits = "0123456789ABCDEF";
  return {digits[byte >> 4], digits[byte & 15]};
}
std::string expect_byte(size_t offset, uint8_t value) {
  return "expect-file QMPS2.INI " + hex(value) + "@" + std::to_string(offset) + "\n";
}
// A text as the main menu shows a value: centred in 40 columns from column 30.
std::string expect_value(int row, const std::string& text) {
  return "expect-at " + std::to_string(row) + " " + std::to_string(30 + (40 - static_cast<int>(text.size())) / 2) +
         " \"" + text + "\"\n";
}
std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Every mode at its first value, so that choosing the third one shows.
const Bytes kFirstModes = settings_file({1, 3, 1, 1, 64, 1, 1, 10, 10, 4, 0, 0});

TEST(PanelSession, OneChangeByTouchReachesTheSettingsFile) {
  Scenario s;
  Bytes start = kFirstModes;  // "Silence": the change to "Touch on only" shows
  s.put_settings(start);
  const auto run = s.run(kMainScreen + touch_cell(9, 15) + "expect-at 8 27 \" Silence \"\n" + touch_cell(10, 30) +
                         touch_cell(18, 37) + expect_value(9, "Touch on only") + kLeave + expect_byte(3, 2));
  EXPECT_EQ(run.status, 0) << run.err;
  start[3] = 2;
  EXPECT_EQ(s.settings(), start);
}

struct OptionPage {
  const char* name;
  std::string to_entry;  // keys from "Save & Exit" to the entry
  int entry_row;
  int first_option_row, option_column;
  int command_row, ok_column;
  size_t byte;
  std::string first_label;  // stands at the first option on the page only
  std::string third_name;   // the menu's value text after choosing the third option
};
void PrintTo(const OptionPage& p, std::ostream* os) { *os << p.name; }

std::string on_page(const OptionPage& p) {
  return "expect-at " + std::to_string(p.first_option_row) + " " + std::to_string(p.option_column + 3) + " \"" +
         p.first_label + "\"\n";
}

class OptionPageSession : public testing::TestWithParam<OptionPage> {};

TEST_P(OptionPageSession, TheThirdOptionByKeys) {
  const OptionPage& p = GetParam();
  Scenario s;
  s.put_settings(kFirstModes);
  const auto run = s.run(kMainScreen + p.to_entry + "key Enter\n" + on_page(p) +
                         "key Down\nkey Down\nkey Tab\nkey Right\nkey Enter\n" + expect_value(p.entry_row, p.third_name) +
                         kLeave + expect_byte(p.byte, 3));
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST_P(OptionPageSession, TheThirdOptionByTouch) {
  const OptionPage& p = GetParam();
  Scenario s;
  s.put_settings(kFirstModes);
  const auto run = s.run(kMainScreen + touch_cell(p.entry_row, 15) + on_page(p) +
                         touch_cell(p.first_option_row + 4, p.option_column + 5) +
                         touch_cell(p.command_row, p.ok_column + 3) + expect_value(p.entry_row, p.third_name) +
                         kLeave + expect_byte(p.byte, 3));
  EXPECT_EQ(run.status, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OptionPageSession,
    testing::Values(OptionPage{"VirtualButton", "key Down\n", 7, 8, 28, 18, 37, 2, " Stream mode ", "Touch down mode"},
                    OptionPage{"FeedbackSound", "key Down\nkey Down\n", 9, 8, 24, 18, 34, 3, " Silence ", "Lift off only"},
                    OptionPage{"CursorSupport", "key Down\nkey Down\nkey Down\n", 11, 7, 26, 15, 35, 5,
                               " Enhance mode ", "Undisplay mode"},
                    OptionPage{"Acceleration", "key Up\nkey Up\n", 15, 8, 28, 18, 37, 6, " Profile #1 ( Slow ) ",
                               "Profile #3 ( Fast )"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PanelSession, CancelAfterApplyKeepsTheAppliedValue) {
  Scenario s;
  s.put_settings(kFirstModes);
  // "Touch on only", Apply; "Both touch on & lift off", Cancel. (Feedback,
  // not the virtual button: that page would change what a touch does.)
  const auto run = s.run(kMainScreen + touch_cell(9, 15) + "expect-at 8 27 \" Silence \"\n" + touch_cell(10, 30) +
                         touch_cell(18, 48) + touch_cell(14, 30) + "expect-at 14 25 \"\u2666\"\n" + touch_cell(18, 26) +
                         expect_value(9, "Touch on only") + kLeave + expect_byte(3, 2));
  EXPECT_EQ(run.status, 0) << run.err;
}

// In the modes that make a tap one click (at the lift, or at the touch),
// a tap on a command while the option group has the focus presses it: the
// click lasts for the poll that moves the focus to the command row and for
// the one that presses the command. "Touch on only" chosen, then "OK", or
// "Apply" and "Cancel" (which keeps what was applied).
struct OneTap {
  const char* name;
  uint8_t mode;
  std::string commands;  // taps after the choice, until the page is closed
};
void PrintTo(const OneTap& t, std::ostream* os) { *os << t.name; }

class OneTapSession : public testing::TestWithParam<OneTap> {};

TEST_P(OneTapSession, PressesTheCommandFromTheOptionGroup) {
  Scenario s;
  Bytes start = settings_file({1, 3, GetParam().mode, 1, 64, 1, 1, 10, 10, 4, 0, 0});
  s.put_settings(start);
  const auto run = s.run(kMainScreen + touch_cell(9, 15) + "expect-at 8 27 \" Silence \"\n" + touch_cell(10, 30) +
                         "expect-at 10 25 \"\u2666\"\n" + GetParam().commands + "expect \"Save & Exit\"\n" +
                         expect_value(9, "Touch on only") + kLeave + expect_byte(3, 2));
  EXPECT_EQ(run.status, 0) << run.err;
  start[3] = 2;
  EXPECT_EQ(s.settings(), start);
}

INSTANTIATE_TEST_SUITE_P(Modes, OneTapSession,
                         testing::Values(OneTap{"LiftOffOk", 2, touch_cell(18, 37)},
                                         OneTap{"TouchDownOk", 3, touch_cell(18, 37)},
                                         OneTap{"LiftOffApplyThenCancel", 2, touch_cell(18, 48) + touch_cell(18, 26)}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

const std::string kMouseSpeedPage = "expect-at 8 19 \" Adjustment \"\n";

struct SpeedSession {
  const char* name;
  std::string script;  // from the main screen to the main menu again
  uint8_t horizontal, vertical;
};
void PrintTo(const SpeedSession& p, std::ostream* os) { *os << p.name; }

std::string repeated(const std::string& what, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += what;
  return all;
}

class MouseSpeedSession : public testing::TestWithParam<SpeedSession> {};

// The file holds the speeds the page sent: the driver keeps its block as
// the commands set it, and the panel saves what it sent.
TEST_P(MouseSpeedSession, SendsBothSpeeds) {
  const SpeedSession& p = GetParam();
  Scenario s;
  s.put_settings(kFirstModes);
  const auto run = s.run(kMainScreen + p.script + kLeave + expect_byte(7, p.horizontal) + expect_byte(8, p.vertical));
  EXPECT_EQ(run.status, 0) << run.err;
  Bytes want = kFirstModes;
  want[7] = p.horizontal;
  want[8] = p.vertical;
  EXPECT_EQ(s.settings(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MouseSpeedSession,
    testing::Values(
        // Linked, one step Right on the vertical slider: 11 and 11, sent as 2827.
        SpeedSession{"LinkedByKeys",
                     "key Up\nkey Up\nkey Up\nkey Enter\n" + kMouseSpeedPage +
                         "key Tab\nkey Down\nkey Right\nkey Tab\nkey Right\nkey Enter\n" +
                         expect_value(13, "Horizontal 55%, Vertical 55%"),
                     11, 11},
        // One press on the vertical slider's right arrow focuses the
        // slider group and steps once; then OK.
        SpeedSession{"LinkedByTouch",
                     touch_cell(13, 15) + kMouseSpeedPage + touch_cell(15, 56) + "expect \"55%\"\n" +
                         touch_cell(19, 38) + expect_value(13, "Horizontal 55%, Vertical 55%"),
                     11, 11},
        // Switch off; horizontal to 20 and vertical to 1, one step past
        // each limit: 5121.
        SpeedSession{"UnlinkedByKeys",
                     "key Up\nkey Up\nkey Up\nkey Enter\n" + kMouseSpeedPage + "key Space\nexpect-at 6 20 \"[ ]\"\n" +
                         "key Tab\n" + repeated("key Right\n", 11) + "key Down\n" + repeated("key Left\n", 10) +
                         "expect-at 13 43 \" 5% \"\nexpect-at 9 43 \"100%\"\nkey Tab\nkey Right\nkey Enter\n" +
                         expect_value(13, "Horizontal 100%, Vertical 5%"),
                     20, 1},
        SpeedSession{"UnlinkedByTouch",
                     touch_cell(13, 15) + kMouseSpeedPage + touch_cell(6, 22) + "expect-at 6 20 \"[ ]\"\n" +
                         repeated(touch_cell(11, 56), 11) + "expect-at 9 43 \"100%\"\n" + repeated(touch_cell(15, 33), 10) +
                         "expect-at 13 43 \" 5% \"\n" + touch_cell(19, 38) +
                         expect_value(13, "Horizontal 100%, Vertical 5%"),
                     20, 1}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Menu moves that end in a page or in the save, each told apart by what
// it opens.
struct MenuMove {
  const char* name;
  std::string script;
};
void PrintTo(const MenuMove& m, std::ostream* os) { *os << m.name; }

class MenuSession : public testing::TestWithParam<MenuMove> {};

TEST_P(MenuSession, EndsWhereItShould) {
  Scenario s;
  s.put_settings(kFirstModes);
  const auto run = s.run(kMainScreen + GetParam().script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(s.settings(), kFirstModes);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MenuSession,
    testing::Values(
        // Down from "Save & Exit" wraps past "Serial Port" to "Virtual Button".
        MenuMove{"DownWrapsToVirtualButton", "key Down\nkey Enter\nexpect-at 8 31 \" Stream mode \"\nkey Esc\n" + kLeave},
        // Up from "Virtual Button" wraps to "Save & Exit", which leaves.
        MenuMove{"UpWrapsToSaveAndExit", "key Down\nkey Up\nkey Enter\nexpect \"Save All Settings To\"\nkey Enter\n"},
        // Up twice from "Save & Exit" skips the blank button: "Acceleration".
        MenuMove{"UpSkipsTheBlankButton",
                 "key Up\nkey Up\nkey Enter\nexpect-at 8 31 \" Profile #1 ( Slow ) \"\nkey Esc\n" + kLeave},
        // A touch on "Serial Port" leaves "Save & Exit" current.
        MenuMove{"SerialPortTouchKeepsTheEntry",
                 touch_cell(5, 15) + "key Enter\nexpect \"Save All Settings To\"\nkey Enter\n"},
        // A touch outside every entry does nothing either.
        MenuMove{"TouchOutsideKeepsTheEntry",
                 touch_cell(22, 40) + touch_cell(0, 5) + "key Enter\nexpect \"Save All Settings To\"\nkey Enter\n"},
        // "Save & Exit" by touch.
        MenuMove{"SaveAndExitByTouch", touch_cell(19, 58) + "expect \"Save All Settings To\"\nkey Enter\n"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PanelSession, PressSlideAndReleaseSelectsWithoutOpening) {
  Scenario s;
  s.put_settings(kFirstModes);
  const auto after_slide = s.root() / "after-slide.txt";
  const auto run = s.run(kMainScreen + "touch-cell 15 15\ntouch-cell 22 40\nlift\ndump-text " + after_slide.string() +
                         "\nkey Enter\nexpect-at 8 31 \" Profile #1 ( Slow ) \"\nkey Esc\n" + kLeave);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string screen = read_text(after_slide);
  EXPECT_NE(screen.find("Various Functions"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(" Options "), std::string::npos) << "the page opened on the slide:\n" << screen;
  EXPECT_EQ(s.settings(), kFirstModes);
}

TEST(PanelSession, EscAndSaveAndExitWriteTheSameFile) {
  const Bytes start = settings_file({9, 5, 3, 4, 100, 2, 3, 9, 20, 17, 5, 1});
  std::vector<Bytes> saved;
  for (const std::string& way : {std::string("key Esc\n"), std::string("key Enter\n")}) {
    SCOPED_TRACE(way);
    Scenario s;
    s.put_settings(start);
    const auto run = s.run(kMainScreen + way + "expect \"Save All Settings To\"\nkey Enter\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Save All Settings To C:\\QMPS2.INI ... OK"), std::string::npos) << run.out;
    saved.push_back(s.settings());
  }
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], start);
  EXPECT_EQ(saved[1], saved[0]);
}

TEST(PanelSession, DumpPngWritesTheMainScreenAndAPage) {
  Scenario s;
  s.put_settings(kFirstModes);
  const auto main_png = s.root() / "main.png";
  const auto page_png = s.root() / "page.png";
  const auto run = s.run(kMainScreen + "dump-png " + main_png.string() + "\nkey Up\nkey Up\nkey Up\nkey Enter\n" +
                         kMouseSpeedPage + "dump-png " + page_png.string() + "\nkey Esc\n" + kLeave);
  EXPECT_EQ(run.status, 0) << run.err;
  for (const auto& file : {main_png, page_png}) {
    const Bytes png = test_support::read_file(file);
    ASSERT_GT(png.size(), 8u) << file;
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) << file;
  }
  EXPECT_NE(test_support::read_file(main_png), test_support::read_file(page_png));
}

}  // namespace
