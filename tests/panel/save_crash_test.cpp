// The settings file's rewrite stopped dead at each of its DOS calls in turn,
// then the driver started again over what was left: it always finds the old
// settings or the new ones whole, never none, and says when it took a copy
// back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/pc/machine/emulated_pc.h"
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
  const bool stop = GetParam() == Mode::kStop, kill = GetParam() == Mode::kKill;
  const std::vector<uint8_t> block = sample_block();
  const std::vector<uint8_t> new_file = first_bytes(block);
  const std::vector<uint8_t> old = old_file();
  bool finished = false;
  for (uint32_t crash_at = 1; !finished; ++crash_at) {
    SCOPED_TRACE((stop ? "stopped at DOS file call " : kill ? "killed at DOS file call " : "failed DOS file call ") +
                 std::to_string(crash_at));
    ASSERT_LT(crash_at, 100u) << "the save never ended";
    test_support::TempFolder drive_c;
    test_support::write_file(drive_c / "QMPS2.INI", std::vector<unsigned char>(old.begin(), old.end()));
    // Whether the save got to its end, and with what.
    const auto save = [&](panel::SaveOutcome& outcome) {
      host::EmulatedPc pc{host::PcConfig{drive_c.path()}};
      panel::State state;
      std::copy(block.begin(), block.end(), state.P_INF_DATA.begin());
      panel::decode_setting_bytes(state);
      panel::decode_calibration_records(state);
      test_support::CrashingMachine m(pc, crash_at, GetParam());
      try {
        outcome = panel::write_settings_file(m, state);
        // A failure is reported; the run that reaches no failed call saves.
        return m.calls() < crash_at;
      } catch (const test_support::Crashed&) {
        return false;
      }
    };
    if (kill) {
      // Killed in a process of its own: what the host's folder holds when
      // the program dies at that call, with nothing after it run.
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        panel::SaveOutcome outcome{};
        const bool saved = save(outcome) && outcome == panel::SaveOutcome::kSaved;
        ::_exit(saved ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      finished = WEXITSTATUS(status) == 0;
      ASSERT_TRUE(finished || WEXITSTATUS(status) == test_support::CrashingMachine::kKilledStatus)
          << "the save ended without saving";
    } else {
      panel::SaveOutcome outcome = panel::SaveOutcome::kSaved;
      finished = save(outcome);
      if (finished || stop) {
        EXPECT_EQ(outcome, panel::SaveOutcome::kSaved);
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
    // A kill leaves the old file under its name all through the renames
    // (the emulated DOS keeps it there until the new one takes its place).
    if (kill) {
      EXPECT_FALSE(missing);
      EXPECT_FALSE(fs::exists(drive_c / "QMPS2.$$B")) << "the start takes away the backup the kill left";
    }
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

INSTANTIATE_TEST_SUITE_P(Modes, SaveCrash, ::testing::Values(Mode::kStop, Mode::kFail, Mode::kKill),
                         [](const auto& case_info) {
                           if (case_info.param == Mode::kStop) return "Stopped";
                           return case_info.param == Mode::kFail ? "Failed" : "Killed";
                         });

}  // namespace
