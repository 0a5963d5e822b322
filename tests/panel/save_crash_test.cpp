// The settings file's rewrite stopped dead at each of its DOS calls in turn,
// then the driver started again over what was left: it always finds the old
// settings or the new ones whole, never none, and says when it took a copy
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/pc/emulated_pc.h"
#include "host/touch/settings_file.h"
#include "panel/save_settings.h"
#include "panel/setting_block.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/crashing_machine.h"

namespace {

namespace fs = std::filesystem;
using panel_test::first_bytes;
using panel_test::sample_block;

std::vector<uint8_t> old_file() {
  std::vector<uint8_t> bytes = first_bytes(sample_block());
  bytes[0] = 1;  // another virtual button than the sample's
  return bytes;
}

using Mode = test_support::CrashingMachine::Mode;

class SaveCrash : public ::testing::TestWithParam<Mode> {};

TEST_P(SaveCrash, AStopOrAFailureAtAnyStepLeavesTheOldOrTheNewSettingsForTheNextStart) {
  const bool stop = GetParam() == Mode::kStop;
  const std::vector<uint8_t> block = sample_block();
  const std::vector<uint8_t> new_file = first_bytes(block);
  const std::vector<uint8_t> old = old_file();
  bool finished = false;
  for (uint32_t crash_at = 1; !finished; ++crash_at) {
    SCOPED_TRACE((stop ? "stopped at DOS file call " : "failed DOS file call ") + std::to_string(crash_at));
    ASSERT_LT(crash_at, 100u) << "the save never ended";
    test_support::TempFolder drive_c;
    test_support::write_file(drive_c / "QMPS2.INI", std::vector<unsigned char>(old.begin(), old.end()));
    {
      host::EmulatedPc pc{host::PcConfig{drive_c.path()}};
      panel::State state;
      std::copy(block.begin(), block.end(), state.P_INF_DATA.begin());
      panel::decode_setting_bytes(state);
      panel::decode_calibration_records(state);
      test_support::CrashingMachine m(pc, crash_at, GetParam());
      try {
        const panel::SaveOutcome outcome = panel::write_settings_file(m, state);
        // A failure is reported; the run that reaches no failed call saves.
        finished = m.calls() < crash_at;
        if (finished || stop) {
          EXPECT_EQ(outcome, panel::SaveOutcome::kSaved);
        }
      } catch (const test_support::Crashed&) {
      }
    }

    // The next start: the driver loads its settings file.
    const bool missing = !fs::exists(drive_c / "QMPS2.INI");
    std::array<uint8_t, panel_test::kBlockBytes> loaded{};
    std::ostringstream warnings;
    host::touch::load_settings(drive_c.path(), loaded, warnings);
    const std::vector<uint8_t> now = panel_test::file_bytes(drive_c / "QMPS2.INI");
    EXPECT_TRUE(now == old || now == new_file) << "the file holds neither the old nor the new settings";
    EXPECT_EQ(first_bytes(std::vector<uint8_t>(loaded.begin(), loaded.end())), now);
    const std::string said = warnings.str();
    if (missing)
      EXPECT_NE(said.find("was missing; taken back from QMPS2."), std::string::npos) << said;
    else
      EXPECT_EQ(said, "");
    if (finished) {
      EXPECT_EQ(now, new_file);
      ASSERT_FALSE(missing);
      EXPECT_FALSE(fs::exists(drive_c / "QMPS2.$$B")) << "a finished save leaves no backup";
      EXPECT_FALSE(fs::exists(drive_c / "QMPS2.$$$"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveCrash, ::testing::Values(Mode::kStop, Mode::kFail),
                         [](const auto& case_info) { return case_info.param == Mode::kStop ? "Stopped" : "Failed"; });

}  // namespace
