// A whole run of the serial-port setup program in this process, over the
// emulated PC: keys fed one at a time as the program waits for them, checks
// on the screen at the moment they come true, the tones and the files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/keyboard.h"
#include "host/pc/machine/speaker.h"
#include "portsetup/portconf.h"
#include "tests/device/emulated_pc_fixture.h"
#include "tests/device/screen_steps.h"

namespace portconf_test {

using Bytes = std::vector<uint8_t>;

// The standard COM1-COM4 file.
inline Bytes standard_file() {
  return {0xF8, 0x03, '1', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xF8, 0x02, '2', 0x03, 0xF7, 0x0B, 0x21, 0x20,
          0xE8, 0x03, '3', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xE8, 0x02, '4', 0x03, 0xF7, 0x0B, 0x21, 0x20};
}

using core_test::key;
using core_test::keys;
using core_test::Step;
using core_test::when_at;
using core_test::operator+;

// The main screen is up and waits for keys.
inline Step main_screen(std::function<void(const host::TextScreen&)> then = {}) {
  return when_at(22, 12, "SELECT FUNCTION:[up]/[down]", std::move(then));
}

class PortconfTest : public core_test::EmulatedPcTest {
 protected:
  static constexpr int kStillRunning = core_test::StepFeeder::kStillRunning;
  static constexpr int kGaveUp = core_test::StepFeeder::kGaveUp;

  void put_data_file(const Bytes& bytes) { put_file("QMCOMSET.INI", bytes); }
  void put_file(const std::string& name, const Bytes& bytes) {
    test_support::write_file(drive_c / name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
  }
  Bytes data_file() const { return file("QMCOMSET.INI"); }
  Bytes file(const std::string& name) const {
    const auto raw = test_support::read_file(drive_c / name);
    return Bytes(raw.begin(), raw.end());
  }

  // Runs the program through `steps`; its exit status, kStillRunning when it
  // waits for a key after the last step, kGaveUp when a screen did not come.
  // `through`: a machine in front of the emulated PC that the program is
  // run on instead.
  int run(std::vector<Step> steps, pc::Machine* through = nullptr) {
    core_test::StepFeeder feeder(std::move(steps));
    return feeder.run(pc, [&] { portsetup::PORTCONF(through ? *through : static_cast<pc::Machine&>(pc)); });
  }

  // Tones heard, as frequencies rounded to the hertz.
  std::vector<int> tones_heard() {
    std::vector<int> hz;
    for (const host::ToneEvent& e : pc.speaker().events())
      hz.push_back(static_cast<int>(e.hz + 0.5));
    return hz;
  }
};

}  // namespace portconf_test
