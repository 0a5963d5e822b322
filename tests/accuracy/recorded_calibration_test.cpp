// A calibration made with a recorded touch screen as the panel: the touches
// of a simulated panel's calibration are written as the recording of a
// device of another range (with jitter at each touch-down and a lift
// between targets), and the same session run over that recording files the
// same settings, byte for byte, with the direction code of the mounting.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "driver/block_layout.h"
#include "host/touch/panel_sources.h"
#include "host/touch/recording_source.h"
#include "host/touch/touch_panel.h"
#include "tests/support/evemu_text.h"
#include "tests/support/program_run.h"
#include "tools/accuracy/calibration_script.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/mode_geometry.h"
#include "tools/accuracy/mounting.h"

namespace {

using test_support::EvemuDevice;
using test_support::EvemuRecording;

int row_of(const std::string& label) {
  for (int row = accuracy::kFirstRow; row <= accuracy::kLastRow; ++row)
    if (accuracy::mode_label(row) == label) return row;
  ADD_FAILURE() << "no row shows " << label;
  return 4;
}

// A finger off the glass for a while between targets, as a hand moves on:
// a recorded lift lasts, where the script's lift is seen at once.
std::string with_pauses(std::string script) {
  for (size_t at = script.find("lift\n"); at != std::string::npos; at = script.find("lift\n", at + 1))
    script.insert(at + 5, "wait 150\n");
  return script;
}

struct Touch {
  uint64_t ns;
  bool down;
  double fx, fy;
};

// The touches a session script makes, as the simulated panel took them.
std::vector<Touch> simulated_touches(const std::string& script, uint8_t mounting, accuracy::ScriptRun& run) {
  std::vector<Touch> touches;
  accuracy::RunPanel panel{accuracy::panel_for(mounting, 0), nullptr,
                           [&touches](uint64_t ns, bool down, double fx, double fy) {
                             touches.push_back(Touch{ns, down, fx, fy});
                           }};
  run = accuracy::run_script(script, std::move(panel));
  return touches;
}

// Each touch as the device mounted so would report it: the simulated
// panel's words for it in the device's units, after a few jittered reports.
// They come 0.2 ms apart, closer than the 1025 steady readings a point
// needs take at full speed (about 1 ms), so the point is the steady words.
std::string recording_of(const std::vector<Touch>& touches, uint8_t mounting, const EvemuDevice& device, int jitter) {
  host::touch::TouchPanel glass(accuracy::panel_for(mounting, 0));
  EvemuRecording rec(device);
  bool down = false;
  for (const Touch& t : touches) {
    // Whole microseconds, as the format has them, rounded down: an event
    // stamped a little later than the touch would wait for the program's
    // next look at the panel.
    const double s = static_cast<double>(t.ns / 1000) / 1e6;
    if (!t.down) {
      rec.lift(s);
      down = false;
      continue;
    }
    const driver::RawWords raw = *glass.touch(t.fx, t.fy);
    if (!down) {
      const int x = rec.device_x(raw.x), y = rec.device_y(raw.y);
      for (int i = 0; i < 3; ++i)
        rec.report_device(s + 0.0002 * i, std::clamp(x + (i % 2 ? -jitter : jitter), device.x_min, device.x_max),
                          std::clamp(y + (i ? jitter : -jitter), device.y_min, device.y_max));
      rec.report(s + 0.0006, raw.x, raw.y);
    } else {
      rec.report(s, raw.x, raw.y);
    }
    down = true;
  }
  return rec.text();
}

// Notes how long each recorded event waited in virtual time before the
// driver took it: the driver's raw sample changes in the same call.
class LatencyProbe final : public host::touch::PanelSource {
 public:
  LatencyProbe(std::unique_ptr<host::touch::PanelSource> source, std::vector<uint64_t>& waits)
      : source_(std::move(source)), recording_(dynamic_cast<host::touch::RecordingSource&>(*source_)), waits_(waits) {}
  bool real() const override { return true; }
  void poll(uint64_t now_ns, host::touch::PanelSink& sink) override {
    for (auto next = recording_.next_event_ns(); next && *next <= now_ns; next = recording_.next_event_ns()) {
      waits_.push_back(now_ns - *next);
      source_->poll(now_ns, sink);
    }
  }
  std::optional<uint64_t> next_report_ns() const override { return source_->next_report_ns(); }

 private:
  std::unique_ptr<host::touch::PanelSource> source_;
  host::touch::RecordingSource& recording_;
  std::vector<uint64_t>& waits_;
};

struct Case {
  const char* name;
  const char* mode;
  EvemuDevice device;
  uint8_t recorded_mounting;  // how the recorded panel was mounted
  const char* replay_items;   // --panel items beside recording=
  uint8_t expected_direction;
};

const EvemuDevice kWide{"Panel 0-4095", 0, 4095, 0, 4095, true, false};
const EvemuDevice kNarrow{"Panel 200-3900", 200, 3900, 200, 3900, true, false};
const EvemuDevice kNarrowMultitouch{"Multitouch 200-3900", 200, 3900, 200, 3900, true, true};
const EvemuDevice kWideMultitouch{"Multitouch 0-4095", 0, 4095, 0, 4095, true, true};

class RecordedCalibration : public ::testing::TestWithParam<Case> {};

TEST_P(RecordedCalibration, FilesWhatTheSimulatedPanelFiles) {
  const Case& c = GetParam();
  const int row = row_of(c.mode);
  const std::string script = with_pauses(accuracy::calibrations_in_turn({row}, 4));

  // The simulated panel mounted as the recording would be replayed.
  accuracy::ScriptRun simulated;
  std::vector<Touch> touches = simulated_touches(script, c.expected_direction, simulated);
  ASSERT_EQ(simulated.status, 0);
  const driver::ConstBlock sim_block{simulated.block.data(), simulated.block.size()};
  ASSERT_EQ(sim_block[driver::kPanelDirection] & 7, c.expected_direction);
  ASSERT_EQ(driver::record_in_force(sim_block), accuracy::shown_row(row));
  // Recorded as mounted, the same moments: the simulated panel of the
  // recorded mounting gives the words the device sent.
  if (c.recorded_mounting != c.expected_direction) {
    accuracy::ScriptRun ignored;
    touches = simulated_touches(script, c.recorded_mounting, ignored);
  }

  const test_support::TempFolder dir;
  const std::filesystem::path file = dir / "touches.evemu";
  test_support::write_text(file, recording_of(touches, c.recorded_mounting, c.device, 7));
  std::string error;
  accuracy::RunPanel panel{*host::touch::parse_panel_options(c.replay_items, error), nullptr, nullptr};
  panel.options.recording = file.string();
  host::touch::OpenedPanel opened = host::touch::open_panel_source(panel.options);
  ASSERT_TRUE(opened.source) << opened.refusal;
  EXPECT_EQ(opened.messages, "");
  std::vector<uint64_t> waits;
  panel.source = std::make_unique<LatencyProbe>(std::move(opened.source), waits);
  const accuracy::ScriptRun recorded = accuracy::run_script(script, std::move(panel));
  EXPECT_EQ(recorded.status, 0);
  EXPECT_EQ(std::vector<uint8_t>(recorded.block.begin(), recorded.block.end()),
            std::vector<uint8_t>(simulated.block.begin(), simulated.block.end()));

  ASSERT_FALSE(waits.empty());
  uint64_t worst = 0, sum = 0;
  for (uint64_t w : waits) worst = std::max(worst, w), sum += w;
  std::cout << c.name << ": " << waits.size() << " events, from the recorded event to the driver's raw sample "
            << "mean " << static_cast<double>(sum) / static_cast<double>(waits.size()) / 1000.0 << " us, worst "
            << static_cast<double>(worst) / 1000.0 << " us of virtual time\n";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordedCalibration,
    ::testing::Values(Case{"text_wide_plain", "VGA 03h", kWide, 0, "", 0},
                      Case{"text_narrow_swap_mirror_x", "VGA 03h", kNarrow, 5, "", 5},
                      Case{"vga12_wide_mirrors", "VGA 12h", kWide, 3, "", 3},
                      Case{"vga12_multitouch_swap_mirror_y", "VGA 12h", kNarrowMultitouch, 6, "", 6},
                      Case{"vbe101_narrow_mirror_x", "VBE 101h", kNarrow, 1, "", 1},
                      Case{"vbe101_multitouch_all", "VBE 101h", kWideMultitouch, 7, "", 7},
                      // A plain recording replayed with mirror-x: the calibration finds it mirrored.
                      Case{"text_replayed_mirrored", "VGA 03h", kNarrow, 0, "mirror-x", 1}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
