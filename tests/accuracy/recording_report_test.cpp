// padconf-accuracy --recording: a recording of a calibration's four touches
// and then 81 touches of the touch test at the grid's points, played as the
// panel; each touch's distance from its point, and the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "host/touch/touch_panel.h"
#include "tests/support/evemu_text.h"
#include "tests/support/program_run.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/mode_geometry.h"
#include "tools/accuracy/mounting.h"
#include "tools/accuracy/recording_report.h"

namespace {

using test_support::EvemuDevice;
using test_support::EvemuRecording;

// The four targets from 1 s on, then after a pause the grid, each touch
// held 0.2 s with a little jitter first, 0.2 s between touches. `miss` moves
// the grid's touches by that many converter words to the right.
std::string session_recording(int row, uint8_t mounting, const EvemuDevice& device, int grid, int miss) {
  host::touch::TouchPanel glass(accuracy::panel_for(mounting, 0));
  EvemuRecording rec(device);
  double t = 1.0;
  for (const accuracy::GlassPoint& p : accuracy::target_points(accuracy::mode_geometry(row), false)) {
    const driver::RawWords raw = *glass.touch(p.fx, p.fy);
    t = rec.touch(t, raw.x, raw.y, 0.2, 5, 3) + 0.2;
  }
  t += 1.0;
  for (const accuracy::GlassPoint& p : accuracy::grid_points(grid)) {
    const driver::RawWords raw = *glass.touch(p.fx, p.fy);
    const bool swapped = (mounting & 4) != 0;
    t = rec.touch(t, raw.x + (swapped ? 0 : miss), raw.y + (swapped ? miss : 0), 0.2, 5, 3) + 0.2;
  }
  return rec.text();
}

struct Report {
  int status;
  std::string out, err;
};

Report report(const std::string& text, int row, int grid) {
  const test_support::TempFolder dir;
  test_support::write_text(dir / "session.evemu", text);
  std::ostringstream out, err;
  const int status = accuracy::report_recording((dir / "session.evemu").string(), row, grid, out, err);
  return Report{status, out.str(), err.str()};
}


struct EightyOne {
  const char* name;
  int row;
  uint8_t mounting;
  EvemuDevice device;
};

class EightyOneTouches : public ::testing::TestWithParam<EightyOne> {};

TEST_P(EightyOneTouches, MeetTheGoal) {
  const EightyOne& c = GetParam();
  const Report r = report(session_recording(c.row, c.mounting, c.device, 9, 0), c.row, 9);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("\n  81  "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\n  82  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("meet the goal"), std::string::npos) << r.out;
  std::cout << r.out.substr(r.out.find("row  mode"));
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, EightyOneTouches,
    ::testing::Values(EightyOne{"text_200_3900", 4, 5, EvemuDevice{"Panel", 200, 3900, 200, 3900, true, false}},
                      EightyOne{"vbe101_multitouch", 17, 2, EvemuDevice{"Panel", 0, 4095, 0, 4095, true, true}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordingReport, AFingerOffItsPointsIsMeasured) {
  // 40 words of 1023 to the right: 40/1023 of 640 pixels, 25 of them.
  const Report r = report(session_recording(4, 0, EvemuDevice{}, 3, 40), 4, 3);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("miss the goal"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n   9  "), std::string::npos) << r.out;
  const size_t table = r.out.find("row  mode");
  ASSERT_NE(table, std::string::npos) << r.out;
  const std::string line = r.out.substr(r.out.find('\n', table) + 1);
  int row = 0, dir = 0;
  double mean_px = 0, worst_px = 0, mean_cells = 0;
  char mode[8], type[8], mounting[32];
  ASSERT_EQ(std::sscanf(line.c_str(), "%d %7s %7s %31s %d %lf %lf %lf", &row, type, mode, mounting, &dir, &mean_px,
                        &worst_px, &mean_cells),
            8)
      << line;
  // About 25 pixels (a little more: the calibration stretches the words
  // between its targets over the screen), about three cells.
  EXPECT_GT(mean_px, 24.0) << line;
  EXPECT_LT(mean_px, 31.0) << line;
  EXPECT_GT(mean_cells, 2.9) << line;
  EXPECT_LT(mean_cells, 3.6) << line;
}

TEST(RecordingReport, ARecordingThatEndsEarlySaysHowManyItHad) {
  EvemuRecording rec(EvemuDevice{});
  host::touch::TouchPanel glass(accuracy::panel_for(0, 0));
  double t = 1.0;
  for (const accuracy::GlassPoint& p : accuracy::target_points(accuracy::mode_geometry(4), false)) {
    const driver::RawWords raw = *glass.touch(p.fx, p.fy);
    t = rec.touch(t, raw.x, raw.y, 0.2) + 0.2;
  }
  const driver::RawWords middle = *glass.touch(1.0 / 6, 1.0 / 6);
  rec.touch(t + 1.0, middle.x, middle.y, 0.2);
  const Report r = report(rec.text(), 4, 3);
  EXPECT_NE(r.out.find("ends after 1 of the 9 touches"), std::string::npos) << r.out;
}

TEST(RecordingReport, ARecordingThatIsNoneIsRefused) {
  const Report r = report("touch 1 2\n", 4, 9);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("not an evemu recording"), std::string::npos) << r.err;
}

}  // namespace
