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

#include "host/pc/clock.h"
#include "host/pc/key_codes.h"
#include "host/pc/keyboard.h"
#include "host/pc/program_exit.h"
#include "host/pc/speaker.h"
#include "portsetup/portconf.h"
#include "tests/device/emulated_pc_fixture.h"

namespace portconf_test {

using Bytes = std::vector<uint8_t>;

// The standard COM1-COM4 file.
inline Bytes standard_file() {
  return {0xF8, 0x03, '1', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xF8, 0x02, '2', 0x03, 0xF7, 0x0B, 0x21, 0x20,
          0xE8, 0x03, '3', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xE8, 0x02, '4', 0x03, 0xF7, 0x0B, 0x21, 0x20};
}

// One thing to do while the program runs.
struct Step {
  std::string key;                                        // a key to press, or
  std::function<bool(const host::TextScreen&)> until;     // a screen to wait for
  std::function<void(const host::TextScreen&)> then;      // what to check on it
  std::string what;
};

inline Step key(std::string name) { return Step{std::move(name), {}, {}, {}}; }
inline std::vector<Step> keys(std::initializer_list<const char*> names) {
  std::vector<Step> steps;
  for (const char* n : names) steps.push_back(key(n));
  return steps;
}
// Waits until `text` stands on the screen at (row, column), then runs `then`.
inline Step when_at(int row, int column, std::string text,
                    std::function<void(const host::TextScreen&)> then = {}) {
  return Step{{},
              [=](const host::TextScreen& s) { return s.row_text(row).compare(static_cast<size_t>(column), text.size(), text) == 0; },
              std::move(then), text};
}
// The main screen is up and waits for keys.
inline Step main_screen(std::function<void(const host::TextScreen&)> then = {}) {
  return when_at(22, 12, "SELECT FUNCTION:[up]/[down]", std::move(then));
}

inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PortconfTest : public core_test::EmulatedPcTest {
 protected:
  static constexpr int kStillRunning = -2;
  static constexpr int kGaveUp = -3;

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
    steps_ = std::move(steps);
    next_ = 0;
    waited_ticks_ = 0;
    core_test::IdleHooks hooks([this](host::EmulatedPc& p) { on_idle(p); });
    pc.set_hooks(&hooks);
    int status = kStillRunning;
    try {
      PORTCONF(through ? *through : static_cast<pc::Machine&>(pc));
      ADD_FAILURE() << "PORTCONF came back instead of ending through DOS";
    } catch (const host::ProgramExit& e) {
      status = e.status;
    } catch (const host::ProgramStopped& e) {
      status = e.status;
    }
    pc.set_hooks(nullptr);
    if (next_ < steps_.size()) ADD_FAILURE() << "steps left from step " << next_ << " (" << steps_[next_].key
                                              << steps_[next_].what << ")";
    return status;
  }

  // Tones heard, as frequencies rounded to the hertz.
  std::vector<int> tones_heard() {
    std::vector<int> hz;
    for (const host::ToneEvent& e : pc.speaker().events())
      hz.push_back(static_cast<int>(e.hz + 0.5));
    return hz;
  }

 private:
  void on_idle(host::EmulatedPc& p) {
    while (next_ < steps_.size()) {
      Step& step = steps_[next_];
      if (!step.key.empty()) {
        const auto k = host::bios_key_from_name(step.key);
        if (!k) {
          ADD_FAILURE() << "no key " << step.key;
          throw host::ProgramStopped{kGaveUp};
        }
        p.keyboard().push(*k);
        ++next_;
        return;
      }
      const host::TextScreen screen = p.text_screen();
      if (!step.until(screen)) {
        // Let virtual time pass, as a user would wait for the screen.
        if (++waited_ticks_ > kTicksToWait) {
          ADD_FAILURE() << "the screen never showed \"" << step.what << "\"\n" << screen.text();
          throw host::ProgramStopped{kGaveUp};
        }
        p.charge(p.clock().next_tick_ns() - p.clock().now_ns() + 1);
        return;
      }
      waited_ticks_ = 0;
      if (step.then) step.then(screen);
      ++next_;
    }
    // Nothing left to do: a program that still waits after a good while
    // waits for a key that will not come (tones and pauses end sooner).
    if (++waited_ticks_ > kTicksToWait) throw host::ProgramStopped{kStillRunning};
    p.charge(p.clock().next_tick_ns() - p.clock().now_ns() + 1);
  }

  static constexpr int kTicksToWait = 200;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int waited_ticks_ = 0;
};

}  // namespace portconf_test
