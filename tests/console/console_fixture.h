// The console tests' ground: an emulated PC in 80x25 colour text, keys typed
// ahead by the test, and a guard that ends a routine which would wait for a
// key that never comes.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "device/bios_video.h"
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/keyboard.h"
#include "pc/key_names.h"
#include "tests/device/emulated_pc_fixture.h"

namespace console_test {

class ConsoleTest : public core_test::EmulatedPcTest {
 protected:
  ConsoleTest() {
    device::SET_VMODE(pc, 3);
    pc.set_hooks(&hooks_);
  }
  ~ConsoleTest() override { pc.set_hooks(nullptr); }

  void press(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const auto k = pc::key_from_name(n);
      ASSERT_TRUE(k) << n;
      pc.keyboard().push(*k);
    }
  }
  // Keys pressed one at a time, each once the program has taken the one
  // before and waits: what a user does after looking at the screen.
  void press_later(std::initializer_list<const char*> names) {
    for (const char* n : names) later_.push_back(n);
  }
  void type(const std::string& text) {
    for (char c : text) pc.keyboard().push(*pc::key_for_char(c));
  }

  // Runs `body`; false when it was still waiting for a key once the keys
  // typed ahead were used up.
  template <typename Body>
  bool runs_out_of_keys(Body body) {
    try {
      body();
      return false;
    } catch (const host::ProgramStopped&) {
      return true;
    }
  }

  std::string row(int r) { return pc.text_screen().row_text(r); }
  uint8_t attr(int r, int c) { return pc.text_screen().at(r, c).attr; }

 private:
  // Idle with no key to come: time moves on a tick at a time (tones and
  // timed waits end), and a long wait means a wait for a key.
  core_test::IdleHooks hooks_{[this](host::EmulatedPc& p) {
    if (p.keyboard().pending()) {
      idle_ticks_ = 0;
      return;
    }
    if (!later_.empty()) {
      p.keyboard().push(*pc::key_from_name(later_.front()));
      later_.erase(later_.begin());
      return;
    }
    if (++idle_ticks_ > kTicksToWait) {
      idle_ticks_ = 0;
      throw host::ProgramStopped{0};
    }
    p.charge(p.clock().next_tick_ns() - p.clock().now_ns() + 1);
  }};
  static constexpr int kTicksToWait = 500;
  std::vector<std::string> later_;
  int idle_ticks_ = 0;
};

}  // namespace console_test
