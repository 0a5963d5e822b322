// Calibration runs on both sides (both_sides.h): the settings file that a
// calibration driven by touches in DOSBox leaves is the host run's, byte
// for byte, in text mode 03h and in a planar mode. The touches come from
// target_touches (calibration_script.h); the test driver reports them as
// raw samples (8003h) and as the pointer (function 3), as the host's
// simulated driver does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dosbox/both_sides.h"

namespace dosbox_test {

namespace {

// One entry per run: the start settings file (the row of the video mode to
// calibrate, the calibration mode byte), the keys that open the
// calibration in that mode, target_touches for its four targets, and the
// settings bytes the new record must hold. The control panel has no
// calibration screens yet: the list is empty until it does.
const std::vector<Session>& calibration_sessions() {
  static const std::vector<Session> all{};
  return all;
}

class CalibrationOutcome : public BothSidesTest, public ::testing::WithParamInterface<Session> {};

TEST_P(CalibrationOutcome, SavesTheHostsSettingsFile) {
  if (IsSkipped()) return;
  expect_same_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Calibrations, CalibrationOutcome, ::testing::ValuesIn(calibration_sessions()),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CalibrationOutcome);

}  // namespace

}  // namespace dosbox_test
