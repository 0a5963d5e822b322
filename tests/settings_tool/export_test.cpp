// export: a calibration the control panel made (headless, over the emulated
// PC with the simulated panel of each mounting) handed to the desktop in its
// three forms, each applied as libinput and tslib apply it to the touches at
// the calibration's targets: every touch lands within 0.5 % of the screen of
// the target's place on the screen. And what export refuses.
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "host/touch/touch_panel.h"
#include "tests/settings_tool/tool_fixture.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/mode_geometry.h"
#include "tools/accuracy/mounting.h"
#include "tools/settings/desktop_forms.h"
#include "tools/settings/exit_status.h"

namespace settings_tool {
namespace {

constexpr double kGoal = 0.005;  // of the screen, on each axis

// One calibration and the desktop it is exported to. The mounting is a set of bits, 1 for X
// mirrored, 2 for Y mirrored and 4 for the axes exchanged, so 6 is swap+mirror-y.
struct ExportCase {
  const char* what;
  int row;
  uint8_t mounting;
  bool sides;
  int noise;              // of the panel while it calibrates
  const char* screen;     // --screen-size, or "" (the picture fills the screen)
  const char* picture;    // --screen, or ""
  // Both ends belong to the range, so 0-1023 has 1024 values; the + 1 in libinput_normalised
  // counts on that.
  int device_min, device_max;  // the device's own axis range
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping the struct's bytes.
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.what; }

const ExportCase kCases[] = {
    {"03h plain", 4, 0, false, 0, "1920x1080", "", 0, 1023},
    {"03h mirror-x", 4, 1, false, 0, "1920x1080", "", 0, 1023},
    {"03h mirror-y, side targets", 4, 2, true, 0, "1920x1080", "", 0, 1023},
    {"03h swap, jitter", 4, 4, false, 2, "1280x1024", "", 0, 4095},
    {"10h mirror-x+mirror-y, side targets", 12, 3, true, 0, "1366x768", "", 0, 4095},
    {"12h swap+mirror-y, jitter", 14, 6, false, 3, "1920x1080", "", 200, 3900},
    {"101h swap+mirror-x", 17, 5, false, 0, "1920x1080", "", 0, 1023},
    {"101h all three, jitter", 17, 7, false, 3, "1024x768", "", 200, 3900},
    {"101h swap+mirror-y, side targets", 17, 6, true, 0, "1920x1200", "", 0, 4095},
    {"101h in a window of 4:3 on a wide screen", 17, 5, false, 0, "1920x1080", "1440x1080+240+0", 0, 4095},
    {"108h text, a window off the corner", 24, 1, false, 0, "2560x1440", "1280x960+100+50", 0, 1023},
    {"11Bh swap, side targets", 43, 4, true, 0, "1280x1024", "", 0, 1023},
};

// The settings file the calibration leaves: its record filed in the row,
// which is in force, with the panel direction and calibration mode.
FileBytes file_of(const ExportCase& c, const accuracy::SessionResult& session) {
  FileBytes f = default_settings_file();
  const driver::CalibrationRecord& r = session.record;
  const std::array<int16_t, 6> values{r.x1, r.y1, r.x2, r.y2, r.x3, r.y3};
  for (std::size_t i = 0; i < 6; ++i) {
    // Going through uint16_t keeps the bits of a negative value and makes the shift below bring in
    // zeros: -2 becomes 0xFFFE, stored low byte first as 0xFE, 0xFF.
    const auto word = static_cast<uint16_t>(values[i]);
    f[driver::record_offset(c.row) + 2 * i] = static_cast<uint8_t>(word & 0xFF);
    f[driver::record_offset(c.row) + 2 * i + 1] = static_cast<uint8_t>(word >> 8);
  }
  // The test exports without --row, so this byte is what leads the tool to the calibrated record.
  f[driver::kRecordInForce] = static_cast<uint8_t>(c.row);
  f[driver::kPanelDirection] = session.direction;
  f[driver::kCalibrationMode] = c.sides ? 1 : 0;
  return f;
}

// Splits the text at white space and keeps the words that are numbers from end to end. From an
// xinput command this leaves the nine matrix entries, as words such as set-prop and 'DEVICE' drop
// out.
std::vector<double> numbers_in(const std::string& text) {
  std::vector<double> numbers;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // The first condition drops words where strtod read nothing, the second those with something
    // left over, such as 1920x1080.
    if (end != word.c_str() && *end == '\0') numbers.push_back(v);
  }
  return numbers;
}

// The six numbers between the quotes of the udev rule's matrix.
std::vector<double> udev_matrix(const std::string& line) {
  const std::string key = "ENV{LIBINPUT_CALIBRATION_MATRIX}=\"";
  const std::size_t at = line.find(key);
  // An empty result fails the size check in the test, which comes before any element is read.
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  return numbers_in(line.substr(from, line.find('"', from) - from));
}

// 0 is the left or top edge of the whole screen and 1 the right or bottom edge, even where the
// picture covers only part of it.
struct Landing {
  double x = 0, y = 0;  // on the screen, normalised
};

// A device value as libinput normalises it.
double libinput_normalised(int value, int min, int max) { return static_cast<double>(value - min) / (max - min + 1); }

// Reads only the first two rows of the matrix, so it takes the udev form's six numbers and the
// xinput form's nine alike. The caller checks the size first.
Landing by_matrix(const std::vector<double>& m, int dx, int dy, int min, int max) {
  const double u = libinput_normalised(dx, min, max), v = libinput_normalised(dy, min, max);
  return Landing{m[0] * u + m[1] * v + m[2], m[3] * u + m[4] * v + m[5]};
}

// tslib's linear filter: integer arithmetic, x' = (a x + b y + c) / s.
Landing by_pointercal(const std::vector<double>& p, int dx, int dy, int width, int height) {
  const auto i = [&p](std::size_t k) { return static_cast<long long>(p[k]); };
  // Integer division drops the fraction, so the result is a whole pixel. With the coefficients
  // expected for kGood further down, a device Y of 510 gives (-153450 * 510 + 143201755) / 65536 =
  // 990.
  const long long x = (i(0) * dx + i(1) * dy + i(2)) / i(6), y = (i(3) * dx + i(4) * dy + i(5)) / i(6);
  return Landing{static_cast<double>(x) / width, static_cast<double>(y) / height};
}

class Export : public ToolTest, public ::testing::WithParamInterface<ExportCase> {};

// Calibrates on the simulated panel, files the record, exports it three times, then touches each
// target again and runs the device values through all three forms. The places to hit are worked
// out from the screen and picture sizes alone, not from the record.
TEST_P(Export, TheThreeFormsPutTheTargetTouchesOnTheTargets) {
  const ExportCase& c = GetParam();
  accuracy::SessionOptions options;
  options.row = c.row;
  options.mounting = c.mounting;
  options.grid = 0;
  options.noise = c.noise;
  options.sides = c.sides;
  const accuracy::SessionResult session = accuracy::run_calibration_session(options);
  ASSERT_TRUE(session.calibrated) << session.failure;
  // The file takes its direction from the session; a wrong one would otherwise show up only as
  // misses on the targets.
  ASSERT_EQ(session.direction, c.mounting);
  const std::string f = file("QMPS2.INI", file_of(c, session));

  const std::string range = std::to_string(c.device_min) + "-" + std::to_string(c.device_max);
  std::vector<std::string> placing{"--screen-size", c.screen, "--device-range", range};
  if (*c.picture) placing.insert(placing.end(), {"--screen", c.picture});
  // The three exports share one screen, picture and device range. The status is checked with
  // EXPECT because ASSERT works only in functions returning void; the size checks below stop the
  // test if the numbers did not come.
  const auto exported = [&](const char* form) {
    std::vector<std::string> args{"export", f, form};
    args.insert(args.end(), placing.begin(), placing.end());
    const ToolRun run = run_tool(args);
    EXPECT_EQ(run.status, kStatusOk) << form << ": " << run.err;
    return run.out;
  };
  const std::vector<double> udev = udev_matrix(exported("--libinput"));
  const std::vector<double> xinput = numbers_in(exported("--xinput"));
  const std::vector<double> pointercal = numbers_in(exported("--tslib"));
  ASSERT_EQ(udev.size(), 6u);
  ASSERT_EQ(xinput.size(), 9u);  // the three rows of the matrix
  // Seven coefficients with the divisor last, then the screen's width and height and a closing 0.
  ASSERT_EQ(pointercal.size(), 10u);

  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(c.screen, "%dx%d", &width, &height), 2);
  int pw = width, ph = height, px = 0, py = 0;
  if (*c.picture) {
    ASSERT_EQ(std::sscanf(c.picture, "%dx%d+%d+%d", &pw, &ph, &px, &py), 4);
  }

  // The finger on each target, read by a device of the case's range: the
  // panel's converter word, on the device's own scale.
  host::touch::TouchPanel panel(accuracy::panel_for(c.mounting, 0));
  const auto device_value = [&c](int raw) {
    // Stretches the converter's 0-1023 onto the device range and rounds to the nearest step. For
    // 200-3900 a raw 512 gives 512 * 3700 / 1023 = 1851.8, so 200 + 1852 = 2052.
    return c.device_min + static_cast<int>(std::lround(raw * (c.device_max - c.device_min) / 1023.0));
  };
  double worst = 0, driver_worst = 0;
  for (const accuracy::GlassPoint& target : accuracy::target_points(accuracy::mode_geometry(c.row), c.sides)) {
    const driver::RawWords raw = panel.touch(target.fx, target.fy).value();
    const int dx = device_value(raw.x), dy = device_value(raw.y);
    // Targets are fractions of the picture, not of the screen. In the window 1440x1080+240+0 on
    // 1920x1080, a target at 0.1 of the picture's width belongs at (240 + 144) / 1920 = 0.2.
    const Landing want{(px + target.fx * pw) / width, (py + target.fy * ph) / height};
    const Landing got[3] = {by_matrix(udev, dx, dy, c.device_min, c.device_max),
                            by_matrix(xinput, dx, dy, c.device_min, c.device_max),
                            by_pointercal(pointercal, dx, dy, width, height)};
    for (const Landing& g : got) {
      EXPECT_NEAR(g.x, want.x, kGoal) << "target at " << target.fx << ", " << target.fy;
      EXPECT_NEAR(g.y, want.y, kGoal) << "target at " << target.fx << ", " << target.fy;
      worst = std::max({worst, std::fabs(g.x - want.x), std::fabs(g.y - want.y)});
    }
    // Where the driver itself puts the touch, for the figure beside it.
    const driver::Position p = driver::raw_to_pointer(raw, session.direction, session.record, session.extent.width,
                                                      session.extent.height);
    // The driver's position counts in units of the session's extent. Dividing by it gives a
    // fraction of the picture, which is then placed on the screen like the target; the result is
    // printed but not held against kGoal.
    const Landing by_driver{(px + pw * static_cast<double>(p.x) / session.extent.width) / width,
                            (py + ph * static_cast<double>(p.y) / session.extent.height) / height};
    driver_worst = std::max({driver_worst, std::fabs(by_driver.x - want.x), std::fabs(by_driver.y - want.y)});
  }
  // by_matrix leaves out the third row, so it is checked here: 0 0 1 keeps the transform affine.
  EXPECT_EQ(xinput[6], 0);
  EXPECT_EQ(xinput[7], 0);
  EXPECT_EQ(xinput[8], 1);
  // The figure: the worst miss of the three forms, in parts of the screen.
  std::cout << "export error: " << std::left << std::setw(44) << c.what << std::fixed << std::setprecision(3)
            << worst * 100 << " % of the screen (the driver's own: " << driver_worst * 100 << " %)\n";
}

INSTANTIATE_TEST_SUITE_P(Calibrations, Export, ::testing::ValuesIn(kCases));

// A settings file whose row 4 holds `record`, in force, on a panel of
// direction 5.
FileBytes with_record(const driver::CalibrationRecord& r, int row = 4) {
  FileBytes f = default_settings_file();
  const std::array<int16_t, 6> values{r.x1, r.y1, r.x2, r.y2, r.x3, r.y3};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto word = static_cast<uint16_t>(values[i]);
    f[driver::record_offset(row) + 2 * i] = static_cast<uint8_t>(word & 0xFF);
    f[driver::record_offset(row) + 2 * i + 1] = static_cast<uint8_t>(word >> 8);
  }
  f[driver::kRecordInForce] = static_cast<uint8_t>(row);
  f[driver::kPanelDirection] = 5;
  return f;
}

// X runs 90, 500, 910 and Y 45, 510, 975. Both middles lie exactly halfway, so a straight line
// fits the record and no bend is reported.
const driver::CalibrationRecord kGood{90, 45, 500, 510, 910, 975};

TEST_F(ToolTest, ExportWritesEachFormOnItsOwnLine) {
  const std::string f = file("QMPS2.INI", with_record(kGood));
  // The matrix expected below follows from kGood. The spans are 910 - 90 = 820 and 975 - 45 = 930,
  // so the factors are 1024 / 820 = 1.24878 and 1024 / 930 = 1.101075. The offsets are (1023 - 90)
  // / 820 = 1.137805, with X counted backwards, and -45 / 930 = -0.048387.
  ToolRun run = run_tool({"export", f, "--libinput"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  // Exchanged, X mirrored: the screen's X follows the device's Y backwards.
  EXPECT_EQ(run.out,
            "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", ENV{ID_INPUT_TOUCHSCREEN}==\"1\", "
            "ENV{LIBINPUT_CALIBRATION_MATRIX}=\"0 -1.24878 1.137805 1.101075 0 -0.048387\"\n");
  EXPECT_EQ(run.err, "padconf-settings: row 4 (VGA 03h), panel direction 5 (axes exchanged, X mirrored), the picture "
                     "filling the screen\n");
  run = run_tool({"export", f, "--libinput", "--device", "Panel Touch"});
  EXPECT_NE(run.out.find(", ATTRS{name}==\"Panel Touch\", ENV{LIBINPUT"), std::string::npos) << run.out;
  // The shell has no escape inside single quotes, so the string is closed, an escaped quote added
  // and the string opened again.
  run = run_tool({"export", f, "--xinput", "--device", "it's"});
  EXPECT_EQ(run.out, "xinput set-prop 'it'\\''s' 'libinput Calibration Matrix' 0 -1.24878 1.137805 1.101075 0 "
                     "-0.048387 0 0 1\n");
  run = run_tool({"export", f, "--xinput"});
  EXPECT_NE(run.out.find("xinput set-prop 'DEVICE' "), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("in place of DEVICE"), std::string::npos) << run.err;
  run = run_tool({"export", f, "--tslib", "--screen-size", "1920x1080"});
  // The same transform in 1/65536 pixel: 1920 * 65536 / 820 = 153450 and 1080 * 65536 / 930 =
  // 76106. Each offset also has 32768, half the divisor, added, so that the integer division
  // rounds: -45 * 76106.32 + 32768 = -3392017.
  EXPECT_EQ(run.out, "0 -153450 143201755 76106 0 -3392017 65536 1920 1080 0\n");
  EXPECT_NE(run.err.find("without --device-range the converter's 0-1023"), std::string::npos) << run.err;
}

TEST_F(ToolTest, ExportOfARowByItsModeAndABendingRecordNoted) {
  // Side targets file a middle of their own; here it lies off halfway.
  FileBytes f = with_record({90, 45, 560, 510, 910, 975}, 17);
  // with_record put row 17 in force. Row 4 takes its place, so that only --row can lead to the
  // record under test.
  f[driver::kRecordInForce] = 4;
  const std::string path_ = file("QMPS2.INI", f);
  const ToolRun run = run_tool({"export", path_, "--row", "VBE 101h", "--libinput"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_NE(run.err.find("row 17 (VBE 101h), panel direction 5"), std::string::npos) << run.err;
  // The middle X of 560 lies at (560 - 90) / 820 = 57.3 % of the span, while its target is at 50
  // %; the difference is the 7.3 %.
  EXPECT_NE(run.err.find("the desktop's straight-line transform lies up to 7.3 % of the picture"),
            std::string::npos)
      << run.err;
}

struct ExportRefusal {
  const char* what;
  FileBytes bytes;
  std::vector<std::string> args;  // after FILE
  int status;
  const char* message;
};

void PrintTo(const ExportRefusal& c, std::ostream* out) { *out << c.what; }

class ExportRefused : public ToolTest, public ::testing::WithParamInterface<ExportRefusal> {};

// Standard output must stay empty, so that a refused export never hands on half a rule or command.
TEST_P(ExportRefused, SaysWhyAndPrintsNothing) {
  const ExportRefusal& c = GetParam();
  std::vector<std::string> args{"export", file("QMPS2.INI", c.bytes)};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ToolRun run = run_tool(args);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// A record can be refused as untouched or as implausible, a command line as not fitting, a file as
// the wrong kind. Some of the numbers: the narrow record spans 510 - 500 = 10 units, about 1 % of
// the panel; a window 1440 wide at 600 ends at 2040, past 1920; row 44 is one past the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportRefused,
    ::testing::Values(
        ExportRefusal{"a row never calibrated", with_record(kGood), {"--row", "17", "--libinput"},
                      kStatusRecordRefused,
                      "QMPS2.INI: row 17 (VBE 101h) was never calibrated: its record holds the driver's defaults"},
        ExportRefusal{"the defaults in force", default_settings_file(), {"--tslib", "--screen-size", "800x600"},
                      kStatusRecordRefused, "row 4 (VGA 03h) was never calibrated"},
        ExportRefusal{"a falling record", with_record({910, 45, 500, 510, 90, 975}), {"--libinput"},
                      kStatusRecordRefused,
                      "the record of row 4 (VGA 03h) cannot be right: the X values fall from the left edge"},
        ExportRefusal{"a span of a few units", with_record({500, 45, 505, 510, 510, 975}), {"--xinput"},
                      kStatusRecordRefused, "cannot be right: the X values span only 1 % of the panel"},
        ExportRefusal{"no form", with_record(kGood), {}, kStatusUsage, "one of --libinput, --xinput and --tslib"},
        ExportRefusal{"two forms", with_record(kGood), {"--libinput", "--tslib"}, kStatusUsage, "excludes"},
        ExportRefusal{"tslib without the screen's size", with_record(kGood), {"--tslib"}, kStatusUsage,
                      "--tslib writes screen pixels: give the screen's size with --screen-size WxH"},
        ExportRefusal{"a place without the screen's size", with_record(kGood),
                      {"--libinput", "--screen", "1440x1080+240+0"}, kStatusUsage,
                      "whose size is needed too: give it with --screen-size WxH"},
        ExportRefusal{"a place outside the screen", with_record(kGood),
                      {"--libinput", "--screen", "1440x1080+600+0", "--screen-size", "1920x1080"}, kStatusUsage,
                      "reaches outside the screen"},
        ExportRefusal{"a place that is no place", with_record(kGood),
                      {"--libinput", "--screen", "1440x1080", "--screen-size", "1920x1080"}, kStatusUsage,
                      "is no place WIDTHxHEIGHT+X+Y"},
        ExportRefusal{"a size that is none", with_record(kGood), {"--tslib", "--screen-size", "0x1080"},
                      kStatusUsage, "each side is 1 to 65535 pixels"},
        ExportRefusal{"a device range upside down", with_record(kGood), {"--libinput", "--device-range", "4095-0"},
                      kStatusUsage, "is no axis range"},
        ExportRefusal{"a row out of the table", with_record(kGood), {"--libinput", "--row", "44"}, kStatusUsage,
                      "--row: \"44\" is no row"},
        ExportRefusal{"a name udev cannot quote", with_record(kGood), {"--libinput", "--device", "a\"b"},
                      kStatusUsage, "cannot go into a udev rule"},
        ExportRefusal{"a serial-port file", FileBytes(32), {"--libinput"}, kStatusBadFile,
                      "a serial-port file; export reads driver settings files"}));

}  // namespace
}  // namespace settings_tool
