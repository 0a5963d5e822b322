// A whole control-panel run in this process, over the emulated PC: each step
// waits for the screen it needs, then presses a key, moves the pointer or
// checks what stands there, at the moment the program waits for input. So
// a test sees the screen, the cells' colours, the tones and the driver's
// calls exactly as the program left them at that point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/keyboard.h"
#include "host/pc/text_screen.h"
#include "panel/padconf.h"
#include "pc/key_names.h"

namespace panel_test {

// One thing to do while the program runs: wait until `ready` holds (at
// once when empty), then `act`.
struct SessionStep {
  std::string what;
  std::function<bool(const host::TextScreen&)> ready;
  std::function<void(host::EmulatedPc&)> act;
};

using Steps = std::vector<SessionStep>;

inline Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Text attribute of foreground `fg` on background `bg`.
constexpr uint8_t attr(int fg, int bg) { return static_cast<uint8_t>(bg * 16 + fg); }

inline bool shows_at(const host::TextScreen& s, int row, int column, std::string_view text) {
  return s.row_text(row).compare(static_cast<size_t>(column), text.size(), text) == 0;
}

// Waits for the screen; `check` then looks at it.
inline SessionStep when(std::string what, std::function<bool(const host::TextScreen&)> ready,
                        std::function<void(const host::TextScreen&)> check = {}) {
  return SessionStep{what, std::move(ready), [check](host::EmulatedPc& pc) {
                       if (check) check(pc.text_screen());
                     }};
}
inline SessionStep when_at(int row, int column, std::string text,
                           std::function<void(const host::TextScreen&)> check = {}) {
  return when(text, [=](const host::TextScreen& s) { return shows_at(s, row, column, text); }, std::move(check));
}

// The main menu is up with the entry whose button starts at (row, column)
// highlighted, and waits for input.
inline SessionStep menu_on(int row, int column, std::function<void(const host::TextScreen&)> check = {}) {
  return when("menu entry at " + std::to_string(row) + "," + std::to_string(column) + " highlighted",
              [=](const host::TextScreen& s) {
                return s.text_mode && shows_at(s, 3, 11, " Various Functions ") &&
                       s.at(row, column).attr == attr(14, 4) && s.at(24, 65).ch == 'B';
              },
              std::move(check));
}
// The first screen: "Save & Exit" highlighted.
inline SessionStep main_menu(std::function<void(const host::TextScreen&)> check = {}) {
  return menu_on(19, 50, std::move(check));
}

inline SessionStep key(const std::string& name) {
  return SessionStep{"key " + name, {}, [name](host::EmulatedPc& pc) {
                       const auto k = pc::key_from_name(name);
                       if (!k) {
                         ADD_FAILURE() << "no key named " << name;
                         throw host::ProgramStopped{-3};
                       }
                       pc.keyboard().push(*k);
                     }};
}
inline Steps keys(std::initializer_list<const char*> names) {
  Steps steps;
  for (const char* n : names) steps.push_back(key(n));
  return steps;
}

inline SessionStep act(std::string what, std::function<void(host::EmulatedPc&)> action) {
  return SessionStep{std::move(what), {}, std::move(action)};
}

// Runs the control panel through `steps` and returns its exit status;
// kStillRunning when it still waits after the last step, kGaveUp when a
// screen a step waited for never came.
class PanelSession : public host::HostHooks {
 public:
  static constexpr int kStillRunning = -2;
  static constexpr int kGaveUp = -3;

  explicit PanelSession(Steps steps) : steps_(std::move(steps)) {}

  int run(host::EmulatedPc& pc) {
    pc.set_hooks(this);
    int status = kStillRunning;
    try {
      panel::PADCONF(pc);
      ADD_FAILURE() << "PADCONF came back instead of ending through DOS";
    } catch (const host::ProgramExit& e) {
      status = e.status;
    } catch (const host::ProgramStopped& e) {
      status = e.status;
    }
    pc.set_hooks(nullptr);
    if (next_ < steps_.size()) ADD_FAILURE() << "the run ended before step " << next_ << " (" << steps_[next_].what << ")";
    return status;
  }

  void on_idle(host::EmulatedPc& pc) override {
    if (next_ < steps_.size()) {
      SessionStep& step = steps_[next_];
      if (step.ready) {
        const host::TextScreen screen = pc.text_screen();
        if (!step.ready(screen)) {
          if (++waited_ticks_ > kTicksToWait) {
            ADD_FAILURE() << "step " << next_ << ": the screen never showed " << step.what << "\n" << screen.text();
            throw host::ProgramStopped{kGaveUp};
          }
          let_time_pass(pc);
          return;
        }
      }
      waited_ticks_ = 0;
      ++next_;
      if (step.act) step.act(pc);
      return;
    }
    // Nothing left to do: pauses end on their own; a program that still
    // waits after a good while waits for input that will not come.
    if (++waited_ticks_ > kTicksToWait) throw host::ProgramStopped{kStillRunning};
    let_time_pass(pc);
  }
  void on_tick(host::EmulatedPc&) override {}

 private:
  static void let_time_pass(host::EmulatedPc& pc) { pc.charge(pc.clock().next_tick_ns() - pc.clock().now_ns() + 1); }

  static constexpr int kTicksToWait = 200;
  Steps steps_;
  size_t next_ = 0;
  int waited_ticks_ = 0;
};

inline int run_session(host::EmulatedPc& pc, Steps steps) {
  PanelSession session(std::move(steps));
  return session.run(pc);
}

}  // namespace panel_test
